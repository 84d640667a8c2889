#!/usr/bin/env python3
"""Makes the button pictures of the lobby frame's tool bar as 24-bit BMP files in
resources/bitmaps, drawn and rendered as the play frame's bars are
(scripts/make-play-toolbar-images.py, from the SVG files of resources/icons):

- 5263 (small, 16 pixels) and 5264 (large, 32 pixels): follow the best game, reconnect, server
  tactics, own user data, ratings, player information, player list, game list, second chat,
  server statistics, time zones, thalers account, weather and sky, ping.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-lobby-toolbar-images.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))

BUTTONS = ['follow-best-game', 'reconnect', 'server-tactics', 'edit-user-data', 'view-rating',
           'user-info', 'player-list', 'game-list', 'extra-chat', 'server-statistics',
           'time-zones', 'thalers-account', 'astro-weather', 'lobby-ping']


def load_play_images():
    location = importlib.util.spec_from_file_location(
        'play_images', os.path.join(HERE, 'make-play-toolbar-images.py'))
    module = importlib.util.module_from_spec(location)
    location.loader.exec_module(module)
    return module


def main():
    load_play_images().write_strips([(5263, 5264, 16, 32, BUTTONS)])


if __name__ == '__main__':
    main()
