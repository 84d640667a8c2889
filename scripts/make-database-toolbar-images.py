#!/usr/bin/env python3
"""Makes the button pictures of the product database window's tool bar as 24-bit BMP files in
resources/bitmaps: one strip of nine squares on the button grey (192, 192, 192), each button a
coloured shape with a white mark in a colour of its own, as the play frame's bars are drawn.

- 1922 (small, 16 pixels) and 1932 (large, 32 pixels): nine buttons.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-database-toolbar-images.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def load_play_images():
    location = importlib.util.spec_from_file_location(
        'play_images', os.path.join(HERE, 'make-play-toolbar-images.py'))
    module = importlib.util.module_from_spec(location)
    location.loader.exec_module(module)
    return module


def main():
    images = load_play_images()
    folder = os.path.join('resources', 'bitmaps')
    images.write(os.path.join(folder, '1922.bmp'), 9, 16, 1)
    images.write(os.path.join(folder, '1932.bmp'), 9, 32, 1)


if __name__ == '__main__':
    main()
