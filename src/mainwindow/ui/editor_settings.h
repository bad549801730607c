#pragma once
// Where the editor remembers things between runs (window size, splitters).
// The settings belong to the application's organisation: the program sets
// one at start; a process without one (the tests, the benchmarks, a
// --screenshot run) neither reads nor writes any settings, so it never sees
// or changes the user's.
#include <QSettings>
#include <memory>

// nullptr when the application has no organisation name.
std::unique_ptr<QSettings> editorSettings();
