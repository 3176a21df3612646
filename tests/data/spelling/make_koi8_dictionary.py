#!/usr/bin/env python3
"""Writes koi8/ru_RU.aff and koi8/ru_RU.dic: a Russian dictionary of a few words in KOI8-R,
as some packages ship theirs, to show that words go to it and come back from it in UTF-8."""
import pathlib

here = pathlib.Path(__file__).resolve().parent / "koi8"
here.mkdir(exist_ok=True)
(here / "ru_RU.aff").write_bytes("SET KOI8-R\nTRY оеаинтсрвлкмдпуяыьгзбчйхжшюцщэфъё\n".encode("koi8_r"))
words = ["книга", "молоко", "читать"]
(here / "ru_RU.dic").write_bytes((f"{len(words)}\n" + "".join(w + "\n" for w in words)).encode("koi8_r"))
