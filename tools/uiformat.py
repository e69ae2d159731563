#!/usr/bin/env python3
# Writes .ui forms as Qt Designer saves them: run `tools/uiformat.py src/*/*.ui` after editing one.
# SPDX-License-Identifier: MIT
"""Qt Designer writes a form with QXmlStreamWriter's automatic formatting (one space per level,
every element on its own line), its elements in the order of Qt's ui4 schema, the properties of a
widget in the order of its class's properties (dynamic ones, stdset="0", last), a <customwidgets>
entry for every class that is not Qt's own, and always <resources> and <connections>. This tool
writes a form that way without changing what it says: uic makes the same widgets from it. An XML
comment directly under <ui> becomes the form's <comment>, which Designer keeps; any other XML
comment is refused, since Designer would drop it."""

import argparse
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"

# The order in which Qt's ui4 schema (and so Designer) writes the children of an element.
CHILD_ORDER = {
    "ui": ["author", "comment", "exportmacro", "class", "widget", "layoutdefault",
           "layoutfunction", "pixmapfunction", "customwidgets", "tabstops", "images",
           "includes", "resources", "connections", "designerdata", "slots", "buttongroups"],
    "widget": ["class", "property", "script", "widgetdata", "attribute", "row", "column", "item",
               "layout", "widget", "action", "actiongroup", "addaction", "zorder"],
    "action": ["property", "attribute"],
    "customwidget": ["class", "extends", "header", "sizehint", "addpagemethod", "container",
                     "slots", "propertyspecifications"],
    "rect": ["x", "y", "width", "height"],
    "size": ["width", "height"],
    "font": ["family", "pointsize", "weight", "italic", "bold", "underline", "strikeout",
             "antialiasing", "stylestrategy", "kerning", "hintingpreference", "fontweight"],
}

# The order in which Designer writes the attributes of an element.
ATTRIBUTE_ORDER = {
    "ui": ["version", "language", "displayname", "idbasedtr", "connectslotsbyname", "stdsetdef"],
    "widget": ["class", "name", "native"],
    "property": ["name", "stdset"],
    "string": ["notr", "comment", "extracomment", "id"],
    "iconset": ["theme", "resource"],
    "pixmap": ["resource", "alias"],
}

# Qt's own classes the forms use, each with its base class and the properties it adds, in the
# order of its meta-object: the order of Designer's property editor, in which it saves them.
QT_CLASSES = {
    "QObject": (None, "objectName"),
    "QWidget": ("QObject", "modal windowModality enabled geometry frameGeometry normalGeometry x y "
                "pos frameSize size width height rect childrenRect childrenRegion sizePolicy "
                "minimumSize maximumSize minimumWidth minimumHeight maximumWidth maximumHeight "
                "sizeIncrement baseSize palette font cursor mouseTracking tabletTracking "
                "isActiveWindow focusPolicy focus contextMenuPolicy updatesEnabled visible "
                "minimized maximized fullScreen sizeHint minimumSizeHint acceptDrops windowTitle "
                "windowIcon windowIconText windowOpacity windowModified toolTip toolTipDuration "
                "statusTip whatsThis accessibleName accessibleDescription layoutDirection "
                "autoFillBackground styleSheet locale windowFilePath inputMethodHints"),
    "QDialog": ("QWidget", "sizeGripEnabled modal"),
    "QMainWindow": ("QWidget", "iconSize toolButtonStyle animated documentMode tabShape "
                    "dockNestingEnabled dockOptions unifiedTitleAndToolBarOnMac"),
    "QFrame": ("QWidget", "frameShape frameShadow lineWidth midLineWidth frameWidth frameRect"),
    "QLabel": ("QFrame", "text textFormat pixmap scaledContents alignment wordWrap margin indent "
               "openExternalLinks textInteractionFlags hasSelectedText selectedText"),
    "QAbstractButton": ("QWidget", "text icon iconSize shortcut checkable checked autoRepeat "
                        "autoExclusive autoRepeatDelay autoRepeatInterval down"),
    "QPushButton": ("QAbstractButton", "autoDefault default flat"),
    "QCheckBox": ("QAbstractButton", "tristate"),
    "QTabWidget": ("QWidget", "tabPosition tabShape currentIndex count iconSize elideMode "
                   "usesScrollButtons documentMode tabsClosable movable tabBarAutoHide"),
    "QLineEdit": ("QWidget", "inputMask text maxLength frame echoMode displayText cursorPosition "
                  "alignment modified hasSelectedText selectedText dragEnabled readOnly "
                  "undoAvailable redoAvailable acceptableInput placeholderText cursorMoveStyle "
                  "clearButtonEnabled"),
    "QAbstractSpinBox": ("QWidget", "wrapping frame alignment readOnly buttonSymbols "
                         "specialValueText text accelerated correctionMode acceptableInput "
                         "keyboardTracking showGroupSeparator"),
    "QSpinBox": ("QAbstractSpinBox", "suffix prefix cleanText minimum maximum singleStep stepType "
                 "value displayIntegerBase"),
    "QComboBox": ("QWidget", "editable count currentText currentIndex currentData "
                  "maxVisibleItems maxCount insertPolicy sizeAdjustPolicy minimumContentsLength "
                  "iconSize placeholderText duplicatesEnabled frame modelColumn"),
    "QAbstractSlider": ("QWidget", "minimum maximum singleStep pageStep value sliderPosition "
                        "tracking orientation invertedAppearance invertedControls sliderDown"),
    "QSlider": ("QAbstractSlider", "tickPosition tickInterval"),
    "QAbstractScrollArea": ("QFrame", "verticalScrollBarPolicy horizontalScrollBarPolicy "
                            "sizeAdjustPolicy"),
    "QAbstractItemView": ("QAbstractScrollArea", "autoScroll autoScrollMargin editTriggers "
                          "tabKeyNavigation showDropIndicator dragEnabled dragDropOverwriteMode "
                          "dragDropMode defaultDropAction alternatingRowColors selectionMode "
                          "selectionBehavior iconSize textElideMode verticalScrollMode "
                          "horizontalScrollMode"),
    "QListView": ("QAbstractItemView", "movement flow isWrapping resizeMode layoutMode spacing "
                  "gridSize viewMode modelColumn uniformItemSizes batchSize wordWrap "
                  "selectionRectVisible itemAlignment"),
    "QListWidget": ("QListView", "count currentRow sortingEnabled"),
    "QMenuBar": ("QWidget", "defaultUp nativeMenuBar"),
    "QMenu": ("QWidget", "tearOffEnabled title icon separatorsCollapsible toolTipsVisible"),
    "QAction": ("QObject", "checkable checked enabled icon text iconText toolTip statusTip "
                "whatsThis font shortcut shortcutContext autoRepeat visible menuRole "
                "iconVisibleInMenu shortcutVisibleInContextMenu priority"),
}


class FormError(Exception):
    pass


def property_order(class_name, custom_bases):
    """The names of the properties of class_name, base classes' first, as Designer lists them."""
    chain = []
    name = class_name
    while name is not None:
        if name in QT_CLASSES:
            base, names = QT_CLASSES[name]
            chain.append(names.split())
        elif name in custom_bases:
            base = custom_bases[name]
        else:
            raise FormError(f"the properties of {name} are unknown; add the class to QT_CLASSES")
        name = base
    order = []
    for names in reversed(chain):
        order.extend(n for n in names if n not in order)
    return order


def sort_children(element, tag_order):
    rank = {tag: i for i, tag in enumerate(tag_order)}
    for child in element:
        if child.tag not in rank:
            raise FormError(f"<{child.tag}> inside <{element.tag}> is not in Qt's form schema")
    # A stable sort keeps elements of one kind in the order they have.
    element[:] = sorted(element, key=lambda child: rank[child.tag])


def sort_properties(element, class_name, custom_bases):
    order = {name: i for i, name in enumerate(property_order(class_name, custom_bases))}
    properties = [c for c in element if c.tag == "property"]

    def key(prop):
        if prop.get("stdset") == "0":
            return (2, 0)  # dynamic properties follow the class's own, as Designer keeps them
        name = prop.get("name")
        # Properties of a custom class that Qt's base lacks come after the base's own.
        return (0, order[name]) if name in order else (1, 0)

    ranked = iter(sorted(properties, key=key))
    element[:] = [next(ranked) if c.tag == "property" else c for c in element]


def declared_custom_widgets(root):
    bases = {}
    for entry in root.iter("customwidget"):
        bases[entry.findtext("class")] = entry.findtext("extends") or "QWidget"
    return bases


def declare_custom_widget(root, class_name):
    """Adds the <customwidgets> entry Designer needs for a class of the game's own."""
    header = Path("platform") / (class_name.lower() + ".h")
    try:
        text = (SOURCES / header).read_text(encoding="utf-8")
    except OSError:
        raise FormError(f"{class_name} is neither Qt's nor in src/{header}; declare it by hand")
    match = re.search(rf"class\s+{class_name}\b[^:;{{]*:\s*public\s+(\w+)", text)
    if not match:
        raise FormError(f"src/{header} does not say which class {class_name} extends")
    customs = root.find("customwidgets")
    if customs is None:
        customs = ET.SubElement(root, "customwidgets")
    entry = ET.SubElement(customs, "customwidget")
    for tag, value in (("class", class_name), ("extends", match.group(1)),
                       ("header", header.as_posix())):
        ET.SubElement(entry, tag).text = value
    return match.group(1)


def normalise(root):
    if root.tag != "ui":
        raise FormError("the document is not a form: its root is not <ui>")
    comments = [c for c in root if c.tag is ET.Comment]
    for comment in comments:
        root.remove(comment)
    for element in root.iter():
        if element.tag is ET.Comment:
            raise FormError("an XML comment inside a widget; Designer would drop it")
    if comments:
        text = " ".join(" ".join(c.text.split()) for c in comments)
        existing = root.find("comment")
        if existing is None:
            existing = ET.SubElement(root, "comment")
            existing.text = text
        elif text not in existing.text:
            existing.text = existing.text + " " + text

    bases = declared_custom_widgets(root)
    for widget in root.iter("widget"):
        class_name = widget.get("class")
        if class_name not in QT_CLASSES and class_name not in bases:
            bases[class_name] = declare_custom_widget(root, class_name)
    for tag in ("resources", "connections"):
        if root.find(tag) is None:
            ET.SubElement(root, tag)

    for element in root.iter():
        if element.tag in CHILD_ORDER:
            sort_children(element, CHILD_ORDER[element.tag])
        if element.tag == "widget":
            sort_properties(element, element.get("class"), bases)
        elif element.tag == "action":
            sort_properties(element, "QAction", bases)


def escape(text, attribute=False):
    # As QXmlStreamWriter escapes text and attribute values.
    text = (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))
    if attribute:
        text = text.replace("\n", "&#10;").replace("\r", "&#13;").replace("\t", "&#9;")
    return text


def write(element, depth, out):
    """Writes one element as QXmlStreamWriter does with auto-formatting and an indent of one:
    a new line before every tag, except after text and for the end tag of an element without
    elements inside."""
    rank = {name: i for i, name in enumerate(ATTRIBUTE_ORDER.get(element.tag, []))}
    names = sorted(element.attrib, key=lambda name: rank.get(name, len(rank)))
    attributes = "".join(f' {k}="{escape(element.get(k), True)}"' for k in names)
    out.append("\n" + " " * depth + f"<{element.tag}{attributes}")
    children = list(element)
    if not children:
        text = element.text or ""
        if not text.strip() and element.tag != "string":
            text = ""  # the line breaks of a hand-written empty element
        out.append(f">{escape(text)}</{element.tag}>" if text else "/>")
        return
    out.append(">")
    # Text among elements (an icon's fallback file) follows them, as Designer writes it.
    text = "".join(t for t in [element.text] + [c.tail for c in children] if t and t.strip())
    for child in children:
        write(child, depth + 1, out)
    if text:
        out.append(escape(text) + f"</{element.tag}>")
    else:
        out.append("\n" + " " * depth + f"</{element.tag}>")


def format_form(source):
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    root = ET.fromstring(source, parser=parser)
    normalise(root)
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    write(root, 0, out)
    out.append("\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split(".")[0])
    parser.add_argument("--check", action="store_true",
                        help="change nothing; fail if a form is not as Designer saves it")
    parser.add_argument("forms", nargs="+", type=Path)
    args = parser.parse_args()
    status = 0
    for path in args.forms:
        try:
            before = path.read_text(encoding="utf-8")
            after = format_form(before)
        except (OSError, ET.ParseError, FormError) as error:
            print(f"{path}: {error}", file=sys.stderr)
            status = 1
            continue
        if after == before:
            continue
        if args.check:
            print(f"{path}: not as Designer saves it", file=sys.stderr)
            status = 1
        else:
            path.write_text(after, encoding="utf-8")
    return status


if __name__ == "__main__":
    sys.exit(main())
