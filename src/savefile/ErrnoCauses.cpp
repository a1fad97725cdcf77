// SPDX-License-Identifier: GPL-3.0-or-later
// What an errno value stands for, on every platform: one of the common
// causes that get our own words, or the C library's words in the C locale.
#ifndef _WIN32
#include <clocale>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "savefile/FileAccess.h"

namespace varnok {

SystemCause CauseOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return SystemCause::NotFound;
    case EACCES:
    case EPERM:
      return SystemCause::NoRights;
    case EAGAIN:
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return SystemCause::InUse;
    case ENOSPC:
      return SystemCause::NoRoom;
#ifdef EDQUOT
    case EDQUOT:
      return SystemCause::QuotaFull;
#endif
    case EROFS:
      return SystemCause::ReadOnly;
    case EIO:
      return SystemCause::IoError;
#ifdef ELOOP
    case ELOOP:
      return SystemCause::TooManyLinks;
#endif
    default:
      return SystemCause::Other;
  }
}

std::string ErrnoText(int error) {
#ifdef _WIN32
  // The C runtime of Windows has its words in English only, whatever the
  // user's language.
  char words[256] = {};
  if (strerror_s(words, sizeof words, error) != 0) {
    return "errno " + std::to_string(error);
  }
  return words;
#else
  locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (plain == static_cast<locale_t>(nullptr)) {
    return "errno " + std::to_string(error);
  }
  std::string words = ::strerror_l(error, plain);
  ::freelocale(plain);
  return words;
#endif
}

}  // namespace varnok
