#!/usr/bin/env python3
"""Makes the button pictures of the product database window's tool bar as 24-bit BMP files in
resources/bitmaps, drawn and rendered as the play frame's bars are
(scripts/make-play-toolbar-images.py, from the SVG files of resources/icons):

- 1922 (small, 16 pixels) and 1932 (large, 32 pixels): new database, open database, save game,
  replace game, copy, search, archive, cross table, game window.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-database-toolbar-images.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))

BUTTONS = ['new-database', 'open-database', 'save-game', 'replace-game', 'copy', 'search',
           'archive', 'crosstable', 'game-window']


def load_play_images():
    location = importlib.util.spec_from_file_location(
        'play_images', os.path.join(HERE, 'make-play-toolbar-images.py'))
    module = importlib.util.module_from_spec(location)
    location.loader.exec_module(module)
    return module


def main():
    load_play_images().write_strips([(1922, 1932, 16, 32, BUTTONS)])


if __name__ == '__main__':
    main()
