#!/usr/bin/env python3
"""Writes the DOCX and ODT files the readers' suites read, laid out part by part as Word and
LibreOffice write them, and the broken and hostile packages beside them.

Run from anywhere: python3 tests/data/readers/make_package_fixtures.py. Every entry is dated alike,
so running it again writes the same bytes.
"""
import io
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
DAY = (2024, 5, 6, 0, 0, 0)
MIB = 1 << 20
# A 1x1 transparent PNG: the picture the documents refer to.
PNG = bytes.fromhex(
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
    "0000000d4944415478da63f8ffff3f0005fe02fea73581e40000000049454e44ae426082")


def package(parts, stored_first=False):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for index, (name, data) in enumerate(parts):
            info = zipfile.ZipInfo(name, DAY)
            info.compress_type = zipfile.ZIP_STORED if stored_first and index == 0 else zipfile.ZIP_DEFLATED
            info.external_attr = 0o100644 << 16
            archive.writestr(info, data.encode() if isinstance(data, str) else data)
    return out.getvalue()


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# --- Word ------------------------------------------------------------------------------------

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'

CONTENT_TYPES = XML + (
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="png" ContentType="image/png"/>'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/word/document.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
    '<Override PartName="/word/styles.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
    '<Override PartName="/word/numbering.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>'
    '<Override PartName="/word/footnotes.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>'
    '<Override PartName="/word/settings.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>'
    '<Override PartName="/docProps/core.xml" '
    'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
    '<Override PartName="/docProps/app.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>'
    '</Types>')


def package_rels(main="word/document.xml"):
    return XML + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'extended-properties" Target="docProps/app.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/'
        'core-properties" Target="docProps/core.xml"/>'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="%s"/>'
        '</Relationships>' % main)


DOCUMENT_RELS = XML + (
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
    'styles" Target="styles.xml"/>'
    '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
    'numbering" Target="numbering.xml"/>'
    '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
    'settings" Target="settings.xml"/>'
    '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
    'footnotes" Target="footnotes.xml"/>'
    '<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
    'image" Target="media/image1.png"/>'
    '<Relationship Id="rId6" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
    'hyperlink" Target="https://example.org/" TargetMode="External"/>'
    '</Relationships>')

CORE = XML + (
    '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
    'xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
    '<dc:title>Повесть о тексте</dc:title><dc:creator>Анна Петрова</dc:creator>'
    '<cp:lastModifiedBy>Анна Петрова</cp:lastModifiedBy><cp:revision>3</cp:revision>'
    '<dcterms:created xsi:type="dcterms:W3CDTF">2024-05-06T09:00:00Z</dcterms:created>'
    '<dcterms:modified xsi:type="dcterms:W3CDTF">2024-05-06T10:00:00Z</dcterms:modified>'
    '</cp:coreProperties>')

APP = XML + (
    '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
    '<Template>Normal.dotm</Template><Pages>1</Pages><Application>Microsoft Office Word</Application>'
    '</Properties>')

SETTINGS = XML + '<w:settings %s><w:defaultTabStop w:val="708"/></w:settings>' % W


def style(kind, style_id, name, body, based_on="Normal", default=False):
    return ('<w:style w:type="%s"%s w:styleId="%s"><w:name w:val="%s"/>%s%s</w:style>'
            % (kind, ' w:default="1"' if default else '', style_id, name,
               '<w:basedOn w:val="%s"/>' % based_on if based_on else '', body))


STYLES = XML + (
    '<w:styles %s>'
    '<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri" w:hAnsi="Calibri" w:cs="Times New Roman"/>'
    '<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="ru-RU"/></w:rPr></w:rPrDefault>'
    '<w:pPrDefault><w:pPr><w:spacing w:after="160" w:line="259" w:lineRule="auto"/></w:pPr></w:pPrDefault>'
    '</w:docDefaults>' % W
    + style("paragraph", "Normal", "Normal", '<w:qFormat/>', based_on=None, default=True)
    + style("paragraph", "Heading1", "heading 1",
            '<w:next w:val="Normal"/><w:pPr><w:keepNext/><w:outlineLvl w:val="0"/></w:pPr>'
            '<w:rPr><w:b/><w:sz w:val="32"/></w:rPr>')
    + style("paragraph", "Heading2", "heading 2",
            '<w:pPr><w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:sz w:val="26"/></w:rPr>')
    + style("paragraph", "Heading4", "heading 4",
            '<w:pPr><w:outlineLvl w:val="3"/></w:pPr><w:rPr><w:i/></w:rPr>')
    + style("paragraph", "Title", "Title", '<w:rPr><w:sz w:val="56"/></w:rPr>')
    + style("paragraph", "Quote", "Quote", '<w:rPr><w:b/><w:i/></w:rPr>')
    + style("paragraph", "FootnoteText", "footnote text", '<w:rPr><w:sz w:val="18"/></w:rPr>')
    + style("paragraph", "ListParagraph", "List Paragraph", '<w:pPr><w:ind w:left="720"/></w:pPr>')
    + style("character", "DefaultParagraphFont", "Default Paragraph Font", '', based_on=None, default=True)
    + style("character", "Strong", "Strong", '<w:rPr><w:b/><w:bCs/></w:rPr>', based_on="DefaultParagraphFont")
    + style("character", "FootnoteReference", "footnote reference", '<w:rPr><w:vertAlign w:val="superscript"/></w:rPr>',
            based_on="DefaultParagraphFont")
    + '</w:styles>')

NUMBERING = XML + (
    '<w:numbering %s><w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>'
    '<w:numFmt w:val="bullet"/><w:lvlText w:val="•"/><w:lvlJc w:val="left"/></w:lvl></w:abstractNum>'
    '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>' % W)

FOOTNOTES = XML + (
    '<w:footnotes %s %s>'
    '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
    '<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p>'
    '</w:footnote>'
    '<w:footnote w:id="1"><w:p><w:pPr><w:pStyle w:val="FootnoteText"/></w:pPr>'
    '<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteRef/></w:r>'
    '<w:r><w:t xml:space="preserve"> Текст сноски.</w:t></w:r></w:p></w:footnote>'
    '</w:footnotes>' % (W, R))


def p(runs, ppr=""):
    return "<w:p>%s%s</w:p>" % ("<w:pPr>%s</w:pPr>" % ppr if ppr else "", runs)


def r(text, rpr=""):
    return '<w:r>%s<w:t xml:space="preserve">%s</w:t></w:r>' % ("<w:rPr>%s</w:rPr>" % rpr if rpr else "", text)


DRAWING = (
    '<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0" '
    'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">'
    '<wp:extent cx="95250" cy="95250"/><wp:docPr id="1" name="Рисунок 1"/>'
    '<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">'
    '<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">'
    '<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">'
    '<pic:nvPicPr><pic:cNvPr id="0" name="image1.png"/><pic:cNvPicPr/></pic:nvPicPr>'
    '<pic:blipFill><a:blip r:embed="rId5"/></pic:blipFill><pic:spPr/></pic:pic>'
    '</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>')


def cell(text):
    return '<w:tc><w:tcPr><w:tcW w:w="4675" w:type="dxa"/></w:tcPr>%s</w:tc>' % p(r(text))


BODY = "".join([
    p(r("Повесть о тексте"), '<w:pStyle w:val="Title"/>'),
    p(r("Глава первая"), '<w:pStyle w:val="Heading1"/>'),
    p(r("Обычный текст, ") + r("жирный", "<w:b/>") + r(", ") + r("подчёркнутый", '<w:u w:val="single"/>')
      + r(", ") + r("мелкий", '<w:sz w:val="16"/>') + r(" и ") + r("крупный", '<w:sz w:val="32"/>')
      + r(", ") + r("сильный", '<w:rStyle w:val="Strong"/>') + r(", ")
      + r("не подчёркнутый", '<w:u w:val="none"/>') + r("скрытое", "<w:vanish/>")
      + r(".", '<w:vanish w:val="0"/>')),
    p(r("Курсив", "<w:i/>") + r(" остаётся текстом;") + '<w:r><w:tab/></w:r>' + r("после табуляции")
      + '<w:r><w:br/></w:r>' + r("после разрыва строки")
      + '<w:r><w:br w:type="page"/></w:r>' + r("после разрыва страницы.")),
    p(r("Цитата жирная по стилю, ") + r("а здесь нет", '<w:b w:val="0"/>'), '<w:pStyle w:val="Quote"/>'),
    p(r("Пункт списка"), '<w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>'),
    p(r("Здесь сноска") + '<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr>'
      '<w:footnoteReference w:id="1"/></w:r>' + r(", и ")
      + '<w:hyperlink r:id="rId6" w:history="1">' + r("ссылка") + '</w:hyperlink>'
      + '<w:del w:id="7" w:author="Анна"><w:r><w:delText>удалённое</w:delText></w:r></w:del>'
      + '<w:ins w:id="8" w:author="Анна">' + r(" со вставкой") + '</w:ins>' + r(".")),
    '<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="0" w:type="auto"/></w:tblPr>'
    '<w:tblGrid><w:gridCol w:w="4675"/><w:gridCol w:w="4675"/></w:tblGrid>'
    '<w:tr>' + cell("А1") + cell("Б1") + '</w:tr><w:tr>' + cell("А2") + cell("Б2") + '</w:tr></w:tbl>',
    p(r("Рисунок: ") + DRAWING),
    p(r("Глава вторая"), '<w:pStyle w:val="Heading2"/>'),
    p(r("Заголовок по уровню структуры"), '<w:outlineLvl w:val="2"/>'),
    p(r("Не заголовок четвёртого уровня"), '<w:pStyle w:val="Heading4"/>'),
    p("", '<w:rPr><w:b/></w:rPr>'),
    p(r("Знаки &lt;&amp;&gt;, ёлка и 😀.")),
])

SECTION = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
           '<w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" w:header="708" w:footer="708" '
           'w:gutter="0"/></w:sectPr>')


def document(body):
    return XML + '<w:document %s %s><w:body>%s%s</w:body></w:document>' % (W, R, body, SECTION)


def docx(body=BODY, main="word/document.xml", extra=(), document_xml=None):
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", package_rels(main)),
        ("docProps/core.xml", CORE),
        ("docProps/app.xml", APP),
        ("word/document.xml", document_xml if document_xml is not None else document(body)),
        ("word/_rels/document.xml.rels", DOCUMENT_RELS),
        ("word/styles.xml", STYLES),
        ("word/numbering.xml", NUMBERING),
        ("word/footnotes.xml", FOOTNOTES),
        ("word/settings.xml", SETTINGS),
        ("word/media/image1.png", PNG),
    ]
    return package(parts + list(extra))


def write_docx():
    write("story.docx", docx())
    # The main part alone: a seed the DOCX fuzzer zips into a package of its own.
    write("story.document.xml", document(BODY).encode())
    write("climbing-entry.docx", docx(extra=[("../evil.xml", document(p(r("снаружи"))))]))
    write("climbing-main.docx", docx(main="../evil/document.xml",
                                     extra=[("../evil/document.xml", document(p(r("снаружи"))))]))
    # A paragraph of 17 MiB of spaces: a small file that unpacks to more than the program opens.
    write("bomb.docx", docx(body=p(r(" " * (17 * MIB)))))
    deep = "<w:sdt><w:sdtContent>" * 100000 + p(r("глубоко")) + "</w:sdtContent></w:sdt>" * 100000
    write("deep.docx", docx(body=deep))
    entity = ('<?xml version="1.0"?><!DOCTYPE w:document [<!ENTITY a "ааааааааааааааа">'
              '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'
              '<w:document %s><w:body><w:p><w:r><w:t>&b;</w:t></w:r></w:p></w:body></w:document>' % W)
    write("entity.docx", docx(document_xml=entity))
    write("broken-markup.docx", docx(document_xml=XML + '<w:document %s><w:body>%s<w:p><w:r><w:t>оборвано'
                                     % (W, p(r("Целый абзац.")))))
    write("no-document.docx", package([("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", package_rels())]))
    write("not-a-docx.docx", "Просто текст под чужим именем.\n".encode())

# --- LibreOffice ------------------------------------------------------------------------------

ODF_NS = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
    'xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0" '
    'office:version="1.3"')
ODF_XML = '<?xml version="1.0" encoding="UTF-8"?>\n'

MANIFEST = ODF_XML + (
    '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
    'manifest:version="1.3">'
    '<manifest:file-entry manifest:full-path="/" manifest:version="1.3" '
    'manifest:media-type="application/vnd.oasis.opendocument.text"/>'
    '<manifest:file-entry manifest:full-path="Pictures/image1.png" manifest:media-type="image/png"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="settings.xml" manifest:media-type="text/xml"/>'
    '</manifest:manifest>')

META = ODF_XML + (
    '<office:document-meta %s><office:meta>'
    '<meta:initial-creator>Анна Петрова</meta:initial-creator><dc:title>Повесть о тексте</dc:title>'
    '<dc:creator>Редактор Правок</dc:creator><dc:date>2024-05-06T10:00:00</dc:date>'
    '<meta:generator>LibreOffice/7.4</meta:generator></office:meta></office:document-meta>' % ODF_NS)

ODF_SETTINGS = ODF_XML + (
    '<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" office:version="1.3">'
    '<office:settings/></office:document-settings>')


def text_props(props):
    return '<style:text-properties %s/>' % props


ODF_STYLES = ODF_XML + (
    '<office:document-styles %s><office:font-face-decls/><office:styles>' % ODF_NS
    + '<style:default-style style:family="paragraph"><style:paragraph-properties fo:hyphenation-ladder-count="no-limit"/>'
    + text_props('style:font-name="Liberation Serif" fo:font-size="12pt" fo:language="ru" fo:country="RU"')
    + '</style:default-style>'
    '<style:style style:name="Standard" style:family="paragraph" style:class="text"/>'
    '<style:style style:name="Heading" style:family="paragraph" style:parent-style-name="Standard" '
    'style:next-style-name="Text_20_body" style:class="text">'
    + text_props('style:font-name="Liberation Sans" fo:font-size="14pt"') + '</style:style>'
    '<style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph" '
    'style:parent-style-name="Standard" style:class="text"/>'
    '<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" '
    'style:parent-style-name="Heading" style:default-outline-level="1" style:class="text">'
    + text_props('fo:font-size="130%" fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="Heading_20_2" style:display-name="Heading 2" style:family="paragraph" '
    'style:parent-style-name="Heading" style:default-outline-level="2" style:class="text">'
    + text_props('fo:font-size="115%" fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="Title" style:family="paragraph" style:parent-style-name="Heading" '
    'style:class="chapter">' + text_props('fo:font-size="28pt" fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="Quotations" style:family="paragraph" style:parent-style-name="Standard" '
    'style:class="html">' + text_props('fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="Footnote" style:family="paragraph" style:parent-style-name="Standard" '
    'style:class="extra">' + text_props('fo:font-size="10pt"') + '</style:style>'
    '<style:style style:name="Table_20_Contents" style:display-name="Table Contents" style:family="paragraph" '
    'style:parent-style-name="Standard" style:class="extra"/>'
    '<style:style style:name="Strong_20_Emphasis" style:display-name="Strong Emphasis" style:family="text">'
    + text_props('fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="Emphasis" style:family="text">' + text_props('fo:font-style="italic"')
    + '</style:style>'
    '</office:styles><office:automatic-styles/><office:master-styles/></office:document-styles>')

CONTENT_STYLES = (
    '<office:automatic-styles>'
    '<style:style style:name="Table1" style:family="table"><style:table-properties style:width="17cm"/></style:style>'
    '<style:style style:name="P1" style:family="paragraph" style:parent-style-name="Text_20_body">'
    + text_props('fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="P2" style:family="paragraph" style:parent-style-name="Standard">'
    + text_props('fo:font-size="16pt"') + '</style:style>'
    '<style:style style:name="T1" style:family="text">' + text_props('fo:font-weight="bold"') + '</style:style>'
    '<style:style style:name="T2" style:family="text">'
    + text_props('style:text-underline-style="solid" style:text-underline-width="auto" '
                 'style:text-underline-color="font-color"') + '</style:style>'
    '<style:style style:name="T3" style:family="text">' + text_props('fo:font-size="8pt"') + '</style:style>'
    '<style:style style:name="T4" style:family="text">' + text_props('fo:font-size="16pt"') + '</style:style>'
    '<style:style style:name="T5" style:family="text">' + text_props('fo:font-style="italic"') + '</style:style>'
    '<style:style style:name="T6" style:family="text">' + text_props('fo:font-weight="normal"') + '</style:style>'
    '<style:style style:name="T7" style:family="text" style:parent-style-name="Strong_20_Emphasis">'
    + text_props('fo:font-size="70%"') + '</style:style>'
    '<style:style style:name="fr1" style:family="graphic" style:parent-style-name="Graphics"/>'
    '</office:automatic-styles>')


def tp(body, style="Text_20_body"):
    return '<text:p text:style-name="%s">%s</text:p>' % (style, body)


def span(body, style):
    return '<text:span text:style-name="%s">%s</text:span>' % (style, body)


def odf_cell(body):
    return ('<table:table-cell table:style-name="Table1.A1" office:value-type="string">%s</table:table-cell>'
            % tp(body, "Table_20_Contents"))


ODT_BODY = "".join([
    tp("Повесть о тексте", "Title"),
    '<text:h text:style-name="Heading_20_1" text:outline-level="1">Глава первая</text:h>',
    tp("Обычный текст, " + span("жирный", "T1") + ", " + span("подчёркнутый", "T2") + ", "
       + span("мелкий", "T3") + " и " + span("крупный", "T4") + ", "
       + span("сильный", "Strong_20_Emphasis") + ", " + span("мелкий сильный", "T7") + "."),
    tp(span("Курсив", "T5") + " остаётся текстом;<text:tab/>после табуляции<text:line-break/>после разрыва, "
       + "два <text:s/>пробела, пять <text:s text:c=\"4\"/>пробелов,\n   а перевод строки в разметке — один."),
    tp("Абзац жирный по стилю, " + span("а здесь нет", "T6"), "P1"),
    '<text:list text:style-name="L1"><text:list-item>' + tp("Пункт списка", "P2") + '</text:list-item></text:list>',
    tp('Здесь сноска<text:note text:id="ftn1" text:note-class="footnote"><text:note-citation>1</text:note-citation>'
       '<text:note-body>' + tp("Текст сноски.", "Footnote") + '</text:note-body></text:note>, и '
       '<text:a xlink:type="simple" xlink:href="https://example.org/">ссылка</text:a>'
       '<text:bookmark text:name="метка"/>.'),
    '<table:table table:name="Таблица1" table:style-name="Table1">'
    '<table:table-column table:style-name="Table1.A" table:number-columns-repeated="2"/>'
    '<table:table-row>' + odf_cell("А1") + odf_cell("Б1") + '</table:table-row>'
    '<table:table-row>' + odf_cell("А2") + odf_cell("Б2") + '</table:table-row></table:table>',
    tp('Рисунок: <draw:frame draw:style-name="fr1" draw:name="Изображение1" text:anchor-type="as-char" '
       'svg:width="0.26cm" svg:height="0.26cm" draw:z-index="0"><draw:image xlink:href="Pictures/image1.png" '
       'xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad" draw:mime-type="image/png"/></draw:frame>'),
    '<text:h text:style-name="Heading_20_2" text:outline-level="2">Глава вторая</text:h>',
    '<text:h text:style-name="Heading" text:outline-level="4">Не заголовок четвёртого уровня</text:h>',
    tp("Абзац в стиле заголовка", "Heading_20_1"),
    tp(""),
    tp("Знаки &lt;&amp;&gt;, ёлка и 😀."),
])


def odf_content(body):
    return ODF_XML + ('<office:document-content %s><office:scripts/><office:font-face-decls/>%s'
                      '<office:body><office:text><text:sequence-decls/>%s</office:text></office:body>'
                      '</office:document-content>' % (ODF_NS, CONTENT_STYLES, body))


def odt(body=ODT_BODY, content=None, extra=()):
    parts = [
        ("mimetype", "application/vnd.oasis.opendocument.text"),
        ("content.xml", content if content is not None else odf_content(body)),
        ("styles.xml", ODF_STYLES),
        ("meta.xml", META),
        ("settings.xml", ODF_SETTINGS),
        ("Pictures/image1.png", PNG),
        ("META-INF/manifest.xml", MANIFEST),
    ]
    return package(parts + list(extra), stored_first=True)


def write_odt():
    write("story.odt", odt())
    write("story.content.xml", odf_content(ODT_BODY).encode())
    write("climbing-entry.odt", odt(extra=[("../content.xml", odf_content(tp("снаружи")))]))
    write("bomb.odt", odt(body=tp(" " * (17 * MIB))))
    deep = "<text:span>" * 100000 + "глубоко" + "</text:span>" * 100000
    write("deep.odt", odt(body=tp(deep)))
    ending = "</office:text></office:body></office:document-content>"
    cut = odf_content(tp("Целый абзац."))[: -len(ending)] + "<text:p>оборвано"
    write("broken-markup.odt", odt(content=cut))
    # An entity that would read a file of the machine that opens the document.
    external = odf_content(tp("&x;")).replace(
        "<office:document-content", '<!DOCTYPE office:document-content [<!ENTITY x SYSTEM "file:///etc/passwd">]>'
        "<office:document-content", 1)
    write("external-entity.odt", odt(content=external))
    write("no-content.odt", package([("mimetype", "application/vnd.oasis.opendocument.text")], stored_first=True))


def main():
    write_docx()
    write_odt()


if __name__ == "__main__":
    main()
