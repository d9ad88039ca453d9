#include "common/addresses.h"

// A reserved example domain until the project's own host is settled.
std::string HomePageUrl = "https://vantorel.example.org/vantorel?lng=en";
std::string BugReportUrl = "https://vantorel.example.org/bugreport?app=Vantorel&lng=en";
std::string PortableUpdatePageUrl =
    "https://vantorel.example.org/vantorel-portable-update?lng=en";
std::string UpdateServerBase = "https://vantorel.example.org/quelmo/vantorel2";

std::string WithoutScheme(const std::string& url) {
  size_t p = url.find("://");
  return p == std::string::npos ? url : url.substr(p + 3);
}
