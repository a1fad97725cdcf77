// SPDX-License-Identifier: GPL-3.0-or-later
// A named pipe that gives a fixed number of bytes to whoever opens it: a
// source whose size nobody can know before reading it, as a device's, but
// with an end, so that a reader whose bound is broken stops soon anyway.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace varnok::test {

class FeedingPipe {
 public:
  FeedingPipe(std::string path, std::size_t bytes) : m_path(std::move(path)) {
    if (::mkfifo(m_path.c_str(), 0600) != 0) {
      return;
    }
    m_made = true;
    m_writer = std::thread([this, bytes] {
      // A reader that stops early closes the pipe: the write then fails
      // with EPIPE, instead of SIGPIPE ending the whole test program.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      // Without a reader, a blocking open would wait for ever; this one
      // fails with ENXIO until a reader comes or the test is over.
      int fd = -1;
      while (!m_stop) {
        fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // NOLINT(cppcoreguidelines-pro-type-vararg)
        if (fd >= 0 || errno != ENXIO) {
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (fd < 0) {
        return;
      }
      ::fcntl(fd, F_SETFL, 0);  // NOLINT(cppcoreguidelines-pro-type-vararg)
      const std::vector<char> chunk(std::size_t{64} * 1024, ' ');
      std::size_t left = bytes;
      while (left > 0 && !m_stop) {
        const ssize_t n = ::write(fd, chunk.data(), std::min(left, chunk.size()));
        if (n < 0 && errno == EINTR) {
          continue;
        }
        if (n <= 0) {
          break;
        }
        left -= static_cast<std::size_t>(n);
        m_written += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  }
  FeedingPipe(const FeedingPipe&) = delete;
  FeedingPipe& operator=(const FeedingPipe&) = delete;
  FeedingPipe(FeedingPipe&&) = delete;
  FeedingPipe& operator=(FeedingPipe&&) = delete;

  ~FeedingPipe() {
    if (!m_made) {
      return;
    }
    // By now the reader has closed its end, so a writer still writing
    // meets a closed pipe, and one still waiting for a reader gives up.
    m_stop = true;
    m_writer.join();
    ::unlink(m_path.c_str());
  }

  [[nodiscard]] bool made() const { return m_made; }
  // How many bytes the reader took; a reader that keeps its bound stops
  // soon after it, a pipe's buffer further.
  [[nodiscard]] std::size_t written() const { return m_written; }

 private:
  std::string m_path;
  bool m_made = false;
  std::atomic<bool> m_stop = false;
  std::atomic<std::size_t> m_written = 0;
  std::thread m_writer;
};

}  // namespace varnok::test

#endif  // !_WIN32
