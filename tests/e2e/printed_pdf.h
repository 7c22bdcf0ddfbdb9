// What the PDF printer made of a print job, read on the Linux side: the test run's CUPS queue
// "PDF" writes each job as a PDF file into the user's ~/PDF; pdftoppm renders its pages and
// tesseract reads the text of a raw job, whose glyphs no PDF text extractor can read.
#pragma once
#include <set>
#include <string>

#include "tests/e2e/driver.h"

namespace printed_pdf {

// Runs a command line of /bin/sh on the Linux side; its exit status, or -1 when it could not
// be started or did not end within the timeout.
int RunShell(const std::string &command, unsigned timeoutMs = 60000);

// The PDF files whose names begin with title, as they are now.
std::set<std::string> PdfFiles(const std::string &title);

// A complete PDF (ended by its trailer) whose file name begins with title and that is not
// among before, polled for until the timeout ends; its Linux path, or "" when none came.
std::string WaitForPdf(const std::string &title, const std::set<std::string> &before = {},
                       unsigned timeoutMs = 60000);

// The number of pages of a PDF, -1 when it cannot be read.
int PageCount(const std::string &pdf);

// The first page rendered at dpi dots per inch.
bool RenderFirstPage(const std::string &pdf, int dpi, driver::Screenshot *page);

// The first page rendered at dpi as a PNG file (for people to look at).
bool SaveFirstPagePng(const std::string &pdf, int dpi, const std::string &png);

// The text tesseract reads on the first page rendered at 200 dpi.
std::string ReadFirstPageText(const std::string &pdf);

}  // namespace printed_pdf
