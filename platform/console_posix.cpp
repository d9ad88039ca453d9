// A terminal gets ANSI sequences, the cursor row read back from it; a pipe or
// file gets plain text only, so that a transcript reads cleanly.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/console_host.h"

namespace {

class TPosixConsole : public TConsoleDevice {
 public:
  TPosixConsole()
      : terminal_(::isatty(STDOUT_FILENO) == 1),
        echoInput_(::isatty(STDIN_FILENO) != 1) {
    // Output to a closed pipe fails the write, as on Windows, and so ends
    // the program with its report instead of by a signal.
    ::signal(SIGPIPE, SIG_IGN);
  }

  bool WriteText(const std::string& text) override {
    if (text.empty()) return true;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return false;
    if (std::fflush(stdout) != 0) return false;
    for (char c : text) {
      if (c == '\n') {
        ++row_;
        atLineStart_ = true;
      } else {
        atLineStart_ = false;
      }
    }
    return true;
  }

  bool ReadLine(std::string& line) override {
    if (!TakeTypedAhead(line) && !ReadStdinLine(line)) return false;
    // Without a terminal to echo it, the typed line is shown as a console
    // would show it, so the cursor ends on the next row as the screens expect;
    // filtered as every text is, since an escape in it would drive the terminal.
    if (echoInput_) return WriteText(PrintableText(line) + "\n");
    ++row_;
    atLineStart_ = true;
    return true;
  }

  bool SetCursor(TConsoleCoord pos) override {
    if (!terminal_) return StartFreshLine();
    return Emit("\033[" + std::to_string(pos.Y + 1) + ";" + std::to_string(pos.X + 1) + "H");
  }

  bool GetCursor(TConsoleCoord& pos) override {
    if (!terminal_) {
      pos.X = 0;
      pos.Y = static_cast<int16_t>(row_ & 0x7fff);
      return true;
    }
    return QueryTerminalCursor(pos);
  }

  bool FillRow(TConsoleCoord from, uint32_t count, uint32_t& written) override {
    written = 0;
    if (!terminal_) return true;
    // Save the cursor, blank the row, come back: the fill leaves the cursor.
    if (!Emit("\0337\033[" + std::to_string(from.Y + 1) + ";" +
              std::to_string(from.X + 1) + "H\033[K\0338"))
      return false;
    written = count;
    return true;
  }

  TConsoleCoord LargestWindow() override {
    TConsoleCoord size{80, 25};
    winsize ws{};
    if (terminal_ && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) {
      size.X = static_cast<int16_t>(ws.ws_col);
      size.Y = static_cast<int16_t>(ws.ws_row);
    }
    return size;
  }

  bool GetBufferSize(TConsoleCoord& size) override {
    size = LargestWindow();
    return true;
  }

  bool SetTitle(const std::string& title) override {
    return !terminal_ || Emit("\033]0;" + title + "\007");
  }

  bool ClearWindow() override {
    if (!terminal_) return StartFreshLine();
    return Emit("\033[H\033[2J");
  }

 private:
  bool Emit(const std::string& seq) {
    return std::fwrite(seq.data(), 1, seq.size(), stdout) == seq.size() &&
           std::fflush(stdout) == 0;
  }

  bool StartFreshLine() { return atLineStart_ || WriteText("\n"); }

  // Asks the terminal where the cursor is (ESC [ 6 n, answered ESC [ r ; c R).
  // Keys typed ahead come through the same line, before the answer: they
  // are kept for the next read.
  bool QueryTerminalCursor(TConsoleCoord& pos) {
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    if (tty < 0) return false;
    termios saved{};
    bool ok = ::tcgetattr(tty, &saved) == 0;
    if (ok) {
      termios raw = saved;
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 0;
      ok = ::tcsetattr(tty, TCSANOW, &raw) == 0;
    }
    std::string got;
    bool answered = false;
    if (ok) ok = ::write(tty, "\033[6n", 4) == 4;
    while (ok && !answered && got.size() < kMaxQueryBytes) {
      pollfd p{tty, POLLIN, 0};
      char c;
      if (::poll(&p, 1, 500) <= 0 || ::read(tty, &c, 1) != 1) break;
      got.push_back(c);
      answered = TakeCursorAnswer(got, pos);
    }
    ::tcsetattr(tty, TCSANOW, &saved);
    ::close(tty);
    // Only a terminal that is also our input gives us its keys.
    if (!echoInput_) typedAhead_ += got;
    return answered;
  }

  // Finds the answer at the end of what was read and takes it out.
  static bool TakeCursorAnswer(std::string& got, TConsoleCoord& pos) {
    if (got.back() != 'R') return false;
    const size_t esc = got.rfind("\033[");
    if (esc == std::string::npos) return false;
    int r = 0, c = 0;
    char end = 0;
    const std::string answer = got.substr(esc);
    if (std::sscanf(answer.c_str(), "\033[%d;%d%c", &r, &c, &end) != 3 || end != 'R' ||
        answer.find_first_not_of("0123456789;", 2) != answer.size() - 1)
      return false;
    got.erase(esc);
    pos.X = static_cast<int16_t>(c - 1);
    pos.Y = static_cast<int16_t>(r - 1);
    return true;
  }

  // A line from the keys the cursor query read, completed from the input
  // when they hold no line end. False when none were kept.
  bool TakeTypedAhead(std::string& line) {
    if (typedAhead_.empty()) return false;
    const size_t end = typedAhead_.find('\n');
    line = typedAhead_.substr(0, end);
    typedAhead_.erase(0, end == std::string::npos ? end : end + 1);
    if (end == std::string::npos) {
      std::string rest;
      if (ReadStdinLine(rest)) line += rest;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxInputLine) line.resize(kMaxInputLine);
    return true;
  }

  static constexpr size_t kMaxQueryBytes = 4096;

  bool terminal_;
  bool echoInput_;
  bool atLineStart_ = true;
  long row_ = 0;
  std::string typedAhead_;
};

}  // namespace

TConsoleDevice& HostConsole() {
  static TPosixConsole console;
  return console;
}
