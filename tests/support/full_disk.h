#pragma once
// A full disk under one folder, for the engine's files: while a FullDisk lives, every write that SQLite
// makes to a file below `folder` (a database, its journal, a copy being made) fails as a write to a full
// disk does. It works through a file-system layer put under SQLite as its default, which passes
// everything else through unchanged. The test main puts it under SQLite before any test runs.
#include <QString>

namespace testenv {

class FullDisk {
public:
    explicit FullDisk(const QString& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// Puts the layer under SQLite as its default; a handle opened before would not go through it.
void installFullDiskLayer();

}  // namespace testenv
