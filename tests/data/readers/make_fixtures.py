#!/usr/bin/env python3
"""Writes the markup readers' fixtures beside this script: FictionBook books, whole and broken in
one way each, in three encodings; web pages; EPUB 2 and EPUB 3 books. Run it again after changing
it; the goldens beside the fixtures are the suites' (LECTOREL_UPDATE_GOLDEN=1)."""

import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


FB2_HEAD = """<?xml version="1.0" encoding="{encoding}"?>
<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" xmlns:l="http://www.w3.org/1999/xlink">
<description>
<title-info>
<genre>prose_classic</genre>
<author><first-name>Антон</first-name><middle-name>Павлович</middle-name><last-name>Чехов</last-name></author>
<book-title>Рассказы  о   разном</book-title>
<coverpage><image l:href="#cover.jpg"/></coverpage>
<lang>ru</lang>
</title-info>
</description>
"""

FB2_BODY = """<body>
<title><p>Рассказы</p><p>о разном</p></title>
<section>
<title><p>Глава <strong>первая</strong></p></title>
<epigraph><p>Краткость — сестра таланта.</p><text-author>А. Ч.</text-author></epigraph>
<p>Было <emphasis>тихо</emphasis>, и <strong>жарко</strong>.<a l:href="#n1" type="note">[1]</a></p>
<image l:href="#cover.jpg"/>
<empty-line/>
<subtitle>* * *</subtitle>
<p>   Отступ   остаётся,
   а перенос строки — нет.</p>
<poem>
<title><p>Стихи</p></title>
<stanza><v>Первая строка,</v><v>вторая строка.</v></stanza>
<stanza><v>Третья.</v></stanza>
<text-author>Поэт</text-author>
</poem>
<cite><p>Цитата.</p></cite>
</section>
<section>
<title><p>Глава вторая</p></title>
<p>Конец &amp; точка.{broken}</p>
</section>
</body>
<body name="notes">
<title><p>Примечания</p></title>
<section id="n1"><title><p>1</p></title><p>Примечание.</p></section>
</body>
<binary id="cover.jpg" content-type="image/jpeg">AAAA</binary>
</FictionBook>
"""


def fb2(broken="", encoding="UTF-8"):
    return FB2_HEAD.format(encoding=encoding) + FB2_BODY.format(broken=broken)


write("story.fb2", fb2())
write("story-cp1251.fb2", fb2(encoding="windows-1251").encode("cp1251"))
write("story-koi8r.fb2", fb2(encoding="koi8-r").replace("—", "-").encode("koi8_r"))
write("story-utf16.fb2", fb2(encoding="UTF-16").encode("utf-16"))  # with its byte-order mark

# One way of not being well-formed each.
write("broken-stray-pi.fb2", fb2(" <?> и дальше"))
write("broken-unclosed.fb2", fb2(" <strong>без конца"))
write("broken-mismatched.fb2", fb2(" <strong>накрест</emphasis> дальше"))
write("broken-entity.fb2", fb2(" &nbsp;и&hellip; &nosuch;"))
write("broken-ampersand.fb2", fb2(" Ромео & Джульетта"))
write("broken-character.fb2", fb2(" звонок\x07 и\x01 всё"))
write("broken-cut.fb2", fb2()[:900])

# Safety: an exponential entity and an external one.
write("billion-laughs.fb2", """<?xml version="1.0"?>
<!DOCTYPE FictionBook [
<!ENTITY lol "lol">
<!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
<!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
<!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
<!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
<!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
<!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
<!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
<!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
]>
<FictionBook><body><section><p>a &lol9; b</p></section></body></FictionBook>
""")
write("external-entity.fb2", """<?xml version="1.0"?>
<!DOCTYPE FictionBook [
<!ENTITY secret SYSTEM "file:///etc/passwd">
<!ENTITY inner "внутри">
]>
<FictionBook><body><section><p>до &secret; после, &inner;</p>
<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href="/etc/passwd" parse="text"/></section></body></FictionBook>
""")

# A story saved from a web site: scripts, styles and markup around the text.
SAVED_PAGE = """<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Рассказ &laquo;Тишина&raquo; — Библиотека</title>
<style>body { font-family: serif; } p::before { content: "не текст"; }</style>
<script>var hidden = "<p>не текст</p>"; document.write(hidden);</script>
<link rel="stylesheet" href="site.css">
</head>
<body>
<noscript><p>Включите JavaScript</p></noscript>
<template><p>шаблон не текст</p></template>
<nav><ul><li><a href="/">Главная</a></li><li><a href="/lib">Библиотека</a></li></ul></nav>
<h1>Тишина</h1>
<h3>Рассказ</h3>
<!-- комментарий не текст -->
<div class="text">
<p>Было    <b>тихо</b>,
   и <i>жарко</i>, и <u>душно</u>&nbsp;&mdash; &#1072;&#x431; &amp; &lt;в&gt;.</p>
<p>Строка<br>вторая строка<br></p>
<img src="cover.jpg" alt="обложка">
<blockquote>Цитата <strong>важная</strong>.</blockquote>
<pre>
  стихи   с отступом
    вторая строка
</pre>
<table><tr><td>ячейка</td> <td>вторая</td></tr><tr><th>третья</th></tr></table>
<ol><li>один</li><li>два</li></ol>
<script type="text/javascript">document.write("<b>не текст</b>");</script>
</div>
<footer><small>© 2024</small></footer>
</body>
</html>
"""
write("saved-page.html", SAVED_PAGE)

CP1251_PAGE = """<html><head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Старая страница</title></head>
<body bgcolor=white>
<center><h2>Глава 1</h2></center>
<p>Текст в кодировке Windows-1251: ёжик, «ёлка».
<p>Второй абзац без закрывающего тега
</body></html>
"""
write("cp1251-page.htm", CP1251_PAGE.encode("cp1251"))
write("undeclared-cp1251-page.htm", CP1251_PAGE.replace("charset=windows-1251", "").encode("cp1251"))
write("undeclared-utf8-page.htm", CP1251_PAGE.replace("charset=windows-1251", ""))


def epub(name, entries):
    """A zip with "mimetype" first and stored, as EPUB wants, then the other entries deflated."""
    with zipfile.ZipFile(os.path.join(HERE, name), "w") as z:
        for path, data in entries:
            info = zipfile.ZipInfo(path, date_time=(2024, 5, 6, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if path == "mimetype" else zipfile.ZIP_DEFLATED
            z.writestr(info, data)


def container(opf_path):
    return ('<?xml version="1.0"?>\n<container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container">\n<rootfiles>'
            f'<rootfile full-path="{opf_path}" media-type="application/oebps-package+xml"/>'
            '</rootfiles>\n</container>\n')


def xhtml(body, title="Глава"):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">\n'
            '<html xmlns="http://www.w3.org/1999/xhtml">\n<head>\n'
            f'<title>{title}</title>\n<link href="../Styles/style.css" rel="stylesheet" type="text/css"/>\n'
            f'</head>\n<body>\n{body}\n</body>\n</html>\n')


# EPUB 2: an OEBPS folder, chapters in a folder of their own (one with a space in its name),
# an NCX table, an image in the spine's neighbourhood and a chapter left out of the spine.
OPF2 = """<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://www.idpf.org/2007/opf" unique-identifier="uid" version="2.0">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:opf="http://www.idpf.org/2007/opf">
<dc:title>Повести
  Белкина</dc:title>
<dc:creator opf:role="aut">Александр Пушкин</dc:creator>
<dc:language>ru</dc:language>
<dc:identifier id="uid">urn:uuid:00000000-0000-0000-0000-000000000002</dc:identifier>
</metadata>
<manifest>
<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>
<item id="cover" href="Images/cover.jpg" media-type="image/jpeg"/>
<item id="title" href="Text/title.xhtml" media-type="application/xhtml+xml"/>
<item id="ch1" href="Text/chapter%201.xhtml" media-type="application/xhtml+xml"/>
<item id="ch2" href="./Text/../Text/chapter2.xhtml#start" media-type="application/xhtml+xml"/>
<item id="unused" href="Text/unused.xhtml" media-type="application/xhtml+xml"/>
</manifest>
<spine toc="ncx">
<itemref idref="title"/>
<itemref idref="ch1"/>
<itemref idref="ch2"/>
</spine>
</package>
"""
epub("epub2.epub", [
    ("mimetype", "application/epub+zip"),
    ("META-INF/container.xml", container("OEBPS/content.opf")),
    ("OEBPS/content.opf", OPF2),
    ("OEBPS/toc.ncx", "<ncx/>"),
    ("OEBPS/Images/cover.jpg", b"\xff\xd8\xff"),
    ("OEBPS/Text/title.xhtml", xhtml('<div class="title"><h1>Повести Белкина</h1>\n'
                                     '<p class="author">А. С. Пушкин</p></div>', "Титул")),
    ("OEBPS/Text/chapter 1.xhtml", xhtml(
        '<h2>Выстрел</h2>\n<div class="epigraph"><p><i>Стрелялись мы.</i></p>\n<p>Баратынский</p></div>\n'
        '<p>Мы стояли в местечке ***. Жизнь армейского офицера\n    известна.</p>\n'
        '<p><img src="../Images/cover.jpg" alt=""/></p>\n'
        '<h4>I</h4>\n<p>Один <b>только</b> человек&nbsp;<small>принадлежал</small> обществу.</p>')),
    ("OEBPS/Text/chapter2.xhtml", xhtml('<h2>Метель</h2>\n<p>В конце 1811 года, <span>в эпоху</span> '
                                        'нам достопамятную.<br/>Жил-был.</p>')),
    ("OEBPS/Text/unused.xhtml", xhtml("<p>Не в спине.</p>")),
])

# EPUB 3: a navigation document outside the spine, a chapter in HTML5 with &nbsp; (no DTD), and
# the large size as Lectorel writes it.
OPF3 = """<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
<dc:identifier id="id">urn:uuid:00000000-0000-0000-0000-000000000003</dc:identifier>
<dc:title>Тёмные аллеи</dc:title>
<dc:creator id="author">Иван Бунин</dc:creator>
<dc:language>ru</dc:language>
<meta property="dcterms:modified">2024-05-06T00:00:00Z</meta>
</metadata>
<manifest>
<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>
<item id="c1" href="c1.xhtml" media-type="application/xhtml+xml"/>
</manifest>
<spine><itemref idref="c1"/></spine>
</package>
"""
epub("epub3.epub", [
    ("mimetype", "application/epub+zip"),
    ("META-INF/container.xml", container("book.opf")),
    ("book.opf", OPF3),
    ("nav.xhtml", '<html xmlns="http://www.w3.org/1999/xhtml"><body><nav><ol><li>Оглавление</li></ol></nav></body></html>'),
    ("c1.xhtml", '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE html>\n<html xmlns="http://www.w3.org/1999/xhtml">'
                 '<head><title>Аллеи</title><style>p { color: red }</style></head>\n<body>\n<section>\n'
                 '<h1>Тёмные аллеи</h1>\n<p>В холодное&nbsp;ненастье, <em>в одну</em> из <strong><u>больших</u></strong> '
                 'дорог <span class="large">крупно</span>.</p>\n<p><br/></p>\n<p>    отступ   внутри</p>\n'
                 '</section>\n</body>\n</html>\n'),
])

# A spine that climbs out of the container.
epub("unsafe.epub", [
    ("mimetype", "application/epub+zip"),
    ("META-INF/container.xml", container("OEBPS/content.opf")),
    ("OEBPS/content.opf", OPF2.replace('href="Text/title.xhtml"', 'href="../../../etc/passwd"')),
    ("OEBPS/Text/title.xhtml", xhtml("<p>Титул</p>")),
])


def frames(entries):
    """The fuzzers' framing of a book's entries: name, NUL, bytes, NUL, and so on."""
    out = b""
    for path, data in entries:
        out += path.encode() + b"\0" + (data if isinstance(data, bytes) else data.encode()) + b"\0"
    return out


os.makedirs(os.path.join(HERE, "epub-frames"), exist_ok=True)
BOOK = os.path.join(HERE, "..", "book", "story.epub.d")
own = []
for path in ["mimetype", "META-INF/container.xml", "EPUB/package.opf", "EPUB/chapter-001.xhtml",
             "EPUB/chapter-002.xhtml"]:
    with open(os.path.join(BOOK, path), "rb") as f:
        own.append((path, f.read()))
write("epub-frames/own-book.frames", frames(own))
with zipfile.ZipFile(os.path.join(HERE, "epub3.epub")) as z:
    write("epub-frames/epub3.frames", frames([(n, z.read(n)) for n in z.namelist()]))
