// Puts a document on a paint device page by page: laid out across the printable width, a new
// page whenever one is full, and the whole text again for each further run.
#pragma once

#include "dialogs/printer.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Lays the document out for the device's printable area (the whole of it, no page margins
// added) with the document's own left and right margins. Long lines wrap whatever the screen
// did. Returns the number of pages one run takes.
int layOutForPage(const PrintDocument& document, QPagedPaintDevice& device);

// Paints `runs` runs of the laid-out document with the painter, which is active on the device;
// afterPage is told after each page how many of all are done. False when the device refused a
// new page.
bool paintRuns(const PrintDocument& document, QPagedPaintDevice& device, QPainter& painter,
               int runs, const std::function<void(int done, int total)>& afterPage = {});
