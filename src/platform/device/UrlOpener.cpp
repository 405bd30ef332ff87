/*
 * Checks an address, then starts xdg-open on it without waiting. Started process ids are kept in
 * m_children, and each later open and the destructor collect those that have finished. A spawner
 * passed in replaces the process start and leaves that list empty.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

extern char** environ;

namespace purrnal {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char can hold for
               // non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool isOpenableUrl(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    std::string_view afterScheme = url.substr(rest);
    std::string_view host = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    if (host.empty() || host.front() == '@' || host.front() == ':')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 on pass, so UTF-8 text in an address is accepted.
        return u <= 0x20 || u == 0x7f;
    });
}

UrlOpener::UrlOpener()
    : m_spawner([this](const std::vector<std::string>& argv) {
          std::vector<char*> args;
          for (const std::string& a : argv)
              args.push_back(const_cast<char*>(a.c_str()));
          // posix_spawnp finds the end of the arguments by this null pointer.
          args.push_back(nullptr);
          pid_t pid = 0;
          if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
              return false;
          m_children.push_back(pid);
          return true;
      }) {}

UrlOpener::UrlOpener(Spawner spawner) : m_spawner(std::move(spawner)) {}

UrlOpener::~UrlOpener() {
    reap();
}

void UrlOpener::reap() {
    // xdg-open hands the address to the browser and exits; its exit status is not needed.
    std::erase_if(m_children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool UrlOpener::open(std::string_view url) {
    reap();
    if (!isOpenableUrl(url)) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "url: not opening \"%.*s\": only http:// and https:// addresses are opened\n",
                     static_cast<int>(url.size()), url.data());
        return false;
    }
    if (!m_spawner({"xdg-open", std::string(url)})) {
        std::fprintf(stderr, "url: cannot start xdg-open for %.*s\n", static_cast<int>(url.size()),
                     url.data());
        return false;
    }
    return true;
}

} // namespace purrnal
