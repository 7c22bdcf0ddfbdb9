// Print jobs read back from the PDF printer's files, through shell commands on the Linux side.
#include "tests/e2e/printed_pdf.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace printed_pdf {

namespace {

constexpr DWORD kPollMs = 100;

// A file of this test process in the work folder (tests run in parallel): its Linux path, for
// the shell.
std::string WorkFile(const std::string &name) {
  return std::string(E2E_WORK_DIR) + "/pdf-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

// In single quotes for /bin/sh.
std::string ShellQuote(const std::string &s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The folder the PDF printer writes the test user's jobs into, as Windows sees it.
std::string PdfFolder() {
  static std::string folder;
  if (folder.empty()) {
    std::string out = WorkFile("folder.txt");
    CreateDirectoryA(driver::WindowsPath(E2E_WORK_DIR).c_str(), nullptr);
    if (RunShell("printf %s \"$HOME/PDF\" > " + ShellQuote(out)) == 0)
      folder = driver::ReadWholeFile(out);
  }
  return folder;
}

// A complete PDF ends with its trailer mark (and perhaps a line end).
bool IsComplete(const std::string &windowsPath) {
  HANDLE f = CreateFileA(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char tail[16] = {};
  DWORD size = GetFileSize(f, nullptr), read = 0;
  bool ok = size > sizeof tail &&
            SetFilePointer(f, -static_cast<LONG>(sizeof tail), nullptr, FILE_END) !=
                INVALID_SET_FILE_POINTER &&
            ReadFile(f, tail, sizeof tail, &read, nullptr) && read == sizeof tail;
  CloseHandle(f);
  return ok && std::string(tail, sizeof tail).find("%%EOF") != std::string::npos;
}

}  // namespace

std::set<std::string> PdfFiles(const std::string &title) {
  std::set<std::string> files;
  std::string folder = PdfFolder();
  if (folder.empty()) return files;
  WIN32_FIND_DATAA found;
  HANDLE search =
      FindFirstFileA(driver::WindowsPath(folder + "/" + title + "*.pdf").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    files.insert(folder + "/" + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return files;
}

namespace {

bool ReadPpm(const std::string &path, driver::Screenshot *shot) {
  std::string data = driver::ReadWholeFile(path);
  std::istringstream in(data);
  std::string magic;
  int width = 0, height = 0, top = 0;
  in >> magic >> width >> height >> top;
  if (magic != "P6" || width <= 0 || height <= 0 || top != 255) return false;
  size_t start = static_cast<size_t>(in.tellg()) + 1;
  if (data.size() < start + static_cast<size_t>(width) * height * 3) return false;
  shot->width = width;
  shot->height = height;
  shot->pixels.resize(static_cast<size_t>(width) * height);
  const unsigned char *p = reinterpret_cast<const unsigned char *>(data.data() + start);
  for (size_t i = 0; i < shot->pixels.size(); ++i, p += 3)
    shot->pixels[i] = (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2];
  return true;
}

}  // namespace

// Wine starts a Linux executable named on a command line as a Linux process, but hands back
// no handle to wait on: the shell leaves its exit status in a file of its own when it is done,
// and that file is polled for.
int RunShell(const std::string &command, unsigned timeoutMs) {
  static int runs = 0;
  std::string done = WorkFile("shell-" + std::to_string(++runs) + ".status");
  // (what the tools say on their standard error, such as pdftoppm's warnings, is not wanted)
  std::string script = "( " + command + " ) 2>/dev/null; echo $? > " + ShellQuote(done + ".part") +
                       "; mv " + ShellQuote(done + ".part") + " " + ShellQuote(done);
  // the script is one argument in double quotes, its own double quotes escaped
  std::string line = "/bin/sh -c \"";
  for (char c : script) line += c == '"' ? std::string("\\\"") : std::string(1, c);
  line += "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return -1;
  if (pi.hThread != nullptr) CloseHandle(pi.hThread);
  if (pi.hProcess != nullptr) CloseHandle(pi.hProcess);
  std::string windowsDone = driver::WindowsPath(done);
  DWORD start = GetTickCount();
  while (GetFileAttributesA(windowsDone.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > timeoutMs) return -1;
    Sleep(kPollMs);  // polls for the shell's status file, up to the timeout
  }
  std::string status = driver::ReadWholeFile(done);
  DeleteFileA(windowsDone.c_str());
  return status.empty() ? -1 : std::stoi(status);
}

std::string WaitForPdf(const std::string &title, const std::set<std::string> &before,
                       unsigned timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    for (const std::string &path : PdfFiles(title)) {
      if (before.count(path) == 0 && IsComplete(driver::WindowsPath(path))) return path;
    }
    if (GetTickCount() - start > timeoutMs) return "";
    Sleep(kPollMs);  // polls for the spooler's file, up to the timeout
  }
}

int PageCount(const std::string &pdf) {
  std::string out = WorkFile("pages.txt");
  if (RunShell("pdfinfo " + ShellQuote(pdf) + " | sed -n 's/^Pages: *//p' > " + ShellQuote(out)) !=
      0)
    return -1;
  std::string text = driver::ReadWholeFile(out);
  return text.empty() ? -1 : std::stoi(text);
}

bool RenderFirstPage(const std::string &pdf, int dpi, driver::Screenshot *page) {
  std::string base = WorkFile("page");
  if (RunShell("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile " + ShellQuote(pdf) +
               " " + ShellQuote(base)) != 0) {
    return false;
  }
  return ReadPpm(base + ".ppm", page);
}

bool SaveFirstPagePng(const std::string &pdf, int dpi, const std::string &png) {
  std::string base = png.substr(0, png.size() - 4);
  return RunShell("pdftoppm -png -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile " +
                  ShellQuote(pdf) + " " + ShellQuote(base)) == 0;
}

std::string ReadFirstPageText(const std::string &pdf) {
  std::string base = WorkFile("text");
  if (RunShell("pdftoppm -r 200 -f 1 -l 1 -singlefile " + ShellQuote(pdf) + " " + ShellQuote(base) +
               " && tesseract " + ShellQuote(base + ".ppm") + " " + ShellQuote(base)) != 0) {
    return "";
  }
  return driver::ReadWholeFile(base + ".txt");
}

}  // namespace printed_pdf
