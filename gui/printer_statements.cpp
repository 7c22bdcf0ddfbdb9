// Raw printer output: a printer opened by name takes formatted lines straight into its
// spooler, page by page, without a device context. Also the default printer's name.
// clang-format off
#include <windows.h>
#include <winspool.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/print_dialog.h"
#include "gui/printer_line.h"
#include "gui/window_objects.h"

namespace {

constexpr DWORD kPrinterAccess = PRINTER_ACCESS_USE | STANDARD_RIGHTS_REQUIRED;
constexpr DWORD kDefaultPrinterFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE;

// Printers the program has open. It holds each as an INT, the low 32 bits of the spooler's
// handle; the statements take only a number that names one of these, so a closed or made-up
// number reaches no spooler handle.
std::vector<HANDLE> &OpenPrinters() {
  static std::vector<HANDLE> open;
  return open;
}

int32_t HandleBits(HANDLE h) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(h));
}

HANDLE OpenPrinterOf(int32_t bits) {
  if (bits == 0) return nullptr;
  for (HANDLE h : OpenPrinters()) {
    if (HandleBits(h) == bits) return h;
  }
  return nullptr;
}

void ForgetPrinter(HANDLE printer) {
  std::vector<HANDLE> &open = OpenPrinters();
  open.erase(std::remove(open.begin(), open.end(), printer), open.end());
}

bool NewerThanWindows9x() {
  return LOBYTE(LOWORD(::GetVersion())) >= 5;
}

// The printer's name as the program addresses it: a network path when the port is one.
const char *PrinterName(const CPrintDialog &dialog) {
  const char *port = dialog.GetPortName();
  if (port != nullptr && strncmp(port, "\\\\", 2) == 0) return port;
  const char *device = dialog.GetDeviceName();
  return device != nullptr ? device : "";
}

}  // namespace

// GET_DEFAULT_PRINTER() -> STRING the default printer's name, "" when there is none
Statement *Vantor::DefaultPrinter(Statement *st) {
  if (st->count != 0) return Error(E_ARG_COUNT);
  CPrintDialog dialog(FALSE, kDefaultPrinterFlags);
  const char *name = dialog.GetDefaults() ? PrinterName(dialog) : "";
  return StringResult(st, name, strlen(name));
}

// OPEN_PRINTER(printer name, document name, data type) -> INT handle, 0 when it failed
// The document is started with its first page; data type "RAW" sends the bytes as they are.
Statement *Vantor::OpenPrinterCommand(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue name, doc, type;
  if (FetchArg(&name, st, 0, T_STRING) == nullptr || FetchArg(&doc, st, 1, T_STRING) == nullptr ||
      FetchArg(&type, st, 2, T_STRING) == nullptr) {
    return nullptr;
  }
  char printerName[256], docName[256], dataType[256];
  snprintf(printerName, sizeof printerName, "%s", name.text != nullptr ? name.text : "");
  snprintf(docName, sizeof docName, "%s", doc.text != nullptr ? doc.text : "");
  snprintf(dataType, sizeof dataType, "%s", type.text != nullptr ? type.text : "");
  bool newer = NewerThanWindows9x();
  char *givenType = newer && dataType[0] != '\0' ? dataType : nullptr;  // "": the printer's own
  PRINTER_DEFAULTSA defaults = {givenType, nullptr, kPrinterAccess};
  HANDLE printer = nullptr;
  if (!::OpenPrinterA(printerName, &printer, newer ? &defaults : nullptr) || printer == nullptr)
    return IntResult(st, 0);
  DOC_INFO_1A info = {docName, nullptr, givenType};
  if (::StartDocPrinterA(printer, 1, reinterpret_cast<BYTE *>(&info)) == 0) {
    ::ClosePrinter(printer);
    return IntResult(st, 0);
  }
  if (!::StartPagePrinter(printer)) {
    ::EndDocPrinter(printer);
    ::ClosePrinter(printer);
    return IntResult(st, 0);
  }
  OpenPrinters().push_back(printer);
  return IntResult(st, HandleBits(printer));
}

// CLOSE_PRINTER handle   -- ends the page and the document; the spooler prints it
Statement *Vantor::ClosePrinterCommand(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, T_INT) == nullptr) return nullptr;
  HANDLE printer = OpenPrinterOf(a.int32);
  if (printer == nullptr) return st;
  if (!NewerThanWindows9x()) {
    char formFeed = '\x0C';
    DWORD written = 0;
    ::WritePrinter(printer, &formFeed, 1, &written);
  }
  ::EndPagePrinter(printer);
  ::EndDocPrinter(printer);
  ::ClosePrinter(printer);
  ForgetPrinter(printer);
  return st;
}

// NEW_PRINTER_PAGE handle
Statement *Vantor::NewPrinterPage(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, T_INT) == nullptr) return nullptr;
  HANDLE printer = OpenPrinterOf(a.int32);
  if (printer == nullptr) return st;
  ::EndPagePrinter(printer);
  ::StartPagePrinter(printer);
  return st;
}

// WRITE_PRINTER handle, value, ...   -- one line, ended by a line feed
Statement *Vantor::WritePrinterCommand(Statement *st) {
  if (st->count < 1) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, T_INT) == nullptr) return nullptr;
  HANDLE printer = OpenPrinterOf(a.int32);
  std::string line;
  if (!BuildPrinterLine(this, st, &line)) return nullptr;
  DWORD written = 0;
  if (printer != nullptr)
    ::WritePrinter(printer, &line[0], static_cast<DWORD>(line.size()), &written);
  return st;
}
