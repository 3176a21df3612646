#pragma once

// Registers the pictures under :/pictures/ (closewin.xpm, minwin.xpm, new.xpm,
// open.xpm, save.xpm, undo.xpm, redo.xpm, top.xpm, main.xpm, website.xpm).
// A static library's resources stay unregistered until this runs once;
// calling it again is harmless.
void initLectorelResources();
