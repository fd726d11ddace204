// SPDX-License-Identifier: MIT
#pragma once

// What assistive technology reads in the main window. A digit row is eight pictures and a
// label on the screen, but one thing to a listener: a label named by the counter whose text
// is its time ("Session", "00:12:40"). Controls that are not shown (the S button without /DEBUG, the
// digit pictures kept as a source) are left out of the tree, not merely marked hidden,
// since screen readers list them anyway.

class QObject;
class QWidget;

// `outline` stands for the whole of row `row` (0 session, 1 day, 2 month).
void MarkDigitRow(QWidget* outline, int row);
// Tells assistive technology of the row's new time, once per change of its text.
void TellDigitRowShown(QWidget* outline, int row);
// A piece of a row, read through its row and not on its own.
void MarkRowPart(QWidget* part);
// Drops the interface Qt may already have made for object (it makes one for a widget as the
// widget is built, while a screen reader listens, and keeps it for good), so that the next
// reader's question goes through the factories again, now that the object is marked.
void RemakeAccessible(QObject* object);
// Registers the interfaces with Qt's accessibility; once per process.
void InstallAccessibility();
