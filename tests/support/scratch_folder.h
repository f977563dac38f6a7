#pragma once
#include <QTemporaryDir>
#include <memory>

// A temporary folder for the files a test's back end makes by the hundred
// (a demo seed stores some three hundred pictures and PDFs): on a memory
// file system where the machine has one with room to spare, since making
// and syncing a file there costs no disk work; else the usual temp folder.
// A TMPDIR set by whoever runs the tests is kept.
std::unique_ptr<QTemporaryDir> newScratchFolder();
