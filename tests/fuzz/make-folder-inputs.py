#!/usr/bin/env python3
"""Writes the fuzz_folder target's seeds (corpus/folder/) and its hand-made
fixtures (fixtures/folder/) in the input format of FolderInput.h, as
libFuzzer's FuzzedDataProvider reads it: numbers from the end of the input
(each of these ranges takes one byte), strings from its front (a backslash
doubled, and ended by a backslash and one other byte)."""

import os

ENTRY = {k: i for i, k in enumerate(
    "presetFile bytesFile folder linkToEntry linkToCurrentFolder linkToParentFolder danglingLink linkToItself fifo".split())}
ACTION = {k: i for i, k in enumerate("list menu next previous save deleteCurrent loadByName".split())}
MENU = {k: i for i, k in enumerate("closed save deleteCurrent presetItem anyNumber".split())}
NAME = {k: i for i, k in enumerate("bytes listed current".split())}


class Input:
    def __init__(self):
        self.front = bytearray()
        self.back = []  # in the order they are read

    def number(self, value):
        assert 0 <= value < 256
        self.back.append(value)

    def string(self, data):
        self.front += data.replace(b"\\", b"\\\\") + b"\\e"

    def entry(self, kind, path, content=None, named_as_file=True, linked=0):
        self.number(ENTRY[kind])
        self.string(path)
        if kind == "presetFile":
            self.number(1 if named_as_file else 0)
            if not named_as_file:
                self.string(content)
        elif kind == "bytesFile":
            self.string(content)
        elif kind == "linkToEntry":
            self.number(linked)

    def action(self, kind, menu=None, position=0, source=None, name=b""):
        self.number(ACTION[kind])
        if kind == "menu":
            self.number(MENU[menu])
            if menu == "presetItem":
                self.number(position)
        elif kind in ("save", "loadByName"):
            self.number(NAME[source])
            if source == "bytes":
                self.string(name)
            elif source == "listed":
                self.number(position)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def folder(entries, actions):
    made = Input()
    made.number(len(entries))
    for entry in entries:
        made.entry(*entry[:2], **(entry[2] if len(entry) > 2 else {}))
    for action in actions:
        made.action(**action)
    return made.bytes()


every_arrow_and_menu_action = [
    dict(kind="list"),
    dict(kind="menu", menu="closed"),
    dict(kind="menu", menu="presetItem", position=0),
    dict(kind="next"),
    dict(kind="previous"),
    dict(kind="menu", menu="presetItem", position=1),
    dict(kind="deleteCurrent"),
    dict(kind="menu", menu="deleteCurrent"),
    dict(kind="menu", menu="presetItem", position=9),
    dict(kind="list"),
]

inputs = {
    "corpus/folder/two-presets.bin": folder(
        [("presetFile", b"Hall.xml"), ("presetFile", b"Room.xml")],
        [dict(kind="list"), dict(kind="next"), dict(kind="save", source="bytes", name=b"Plate"),
         dict(kind="previous"), dict(kind="deleteCurrent"), dict(kind="list")]),
    "corpus/folder/sub-folders-and-links.bin": folder(
        [("presetFile", b"Hall.xml"), ("folder", b"Factory"), ("presetFile", b"Factory/Bright.xml"),
         ("linkToEntry", b"Linked.xml", dict(linked=0)), ("linkToCurrentFolder", b"here"),
         ("linkToParentFolder", b"up"), ("danglingLink", b"Gone.xml"), ("linkToItself", b"Loop.xml")],
        [dict(kind="menu", menu="presetItem", position=2), dict(kind="loadByName", source="bytes", name=b"Factory/Bright"),
         dict(kind="save", source="bytes", name=b"here/Saved"), dict(kind="loadByName", source="listed", position=1),
         dict(kind="deleteCurrent"), dict(kind="list")]),
    "corpus/folder/odd-files.bin": folder(
        [("bytesFile", b"Empty.xml", dict(content=b"")), ("bytesFile", b"Broken.xml", dict(content=b"<Tessary><PARAM")),
         ("fifo", b"Pipe.xml"), ("presetFile", b".tessary-a1B2c3"), ("presetFile", b"Named.xml", dict(named_as_file=False, content=b"Other"))],
        [dict(kind="next"), dict(kind="next"), dict(kind="next"), dict(kind="save", source="current"),
         dict(kind="menu", menu="save"), dict(kind="list")]),
    # Names in Latin-1 once made JUCE's listing write past a heap block when
    # the menu opened, an arrow was pressed or a preset was deleted.
    "fixtures/folder/latin1-file-names.bin": folder(
        [("presetFile", b"Salle \xe0 vo\xfbte.xml"), ("presetFile", b"100\x80 Hall.xml"), ("presetFile", b"Hall.xml"),
         ("bytesFile", b"\xff\xfe.xml", dict(content=b"<Tessary/>")), ("presetFile", b"Caf\xe9/Room.xml")],
        every_arrow_and_menu_action + [dict(kind="save", source="bytes", name=b"Salle \xe0 vo\xfbte"),
                                       dict(kind="loadByName", source="bytes", name=b"100\x80 Hall")]),
}

here = os.path.dirname(os.path.abspath(__file__))
for path, data in inputs.items():
    with open(os.path.join(here, path), "wb") as out:
        out.write(data)
