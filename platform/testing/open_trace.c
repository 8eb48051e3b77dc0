/* For tests: which files a program really opens. Loaded into a program with
 * LD_PRELOAD, it appends one line per file the program opens, through any
 * of the C library's open and fopen calls (C++ streams open through fopen),
 * to the file that MORVIS_OPEN_TRACE names:
 *
 *     <program name> TAB <r, w or rw> TAB <path as the program gave it>
 *
 * and, when loaded, the line "<program name> TAB start TAB -". Each line is
 * one write to a file opened for appending, so the processes of one program
 * (a sweep's workers) may trace into the same file. The trace is written with
 * system calls of its own, never through the calls it watches. Built without
 * the sanitizers: under AddressSanitizer its runtime must come first in
 * LD_PRELOAD, before this library. */
#define _GNU_SOURCE
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static void Trace(const char* access, const char* path) {
  const char* file = getenv("MORVIS_OPEN_TRACE");
  if (file == NULL || path == NULL) return;
  char line[4096];
  const int n = snprintf(line, sizeof line, "%s\t%s\t%s\n", program_invocation_short_name, access, path);
  if (n <= 0 || (size_t)n >= sizeof line) return;
  const int saved = errno;
  const long fd = syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (syscall(SYS_write, fd, line, (size_t)n) < 0) { /* a trace line lost: the test finds it missing */
    }
    syscall(SYS_close, fd);
  }
  errno = saved;
}

__attribute__((constructor)) static void Started(void) { Trace("start", "-"); }

static const char* FlagsAccess(int flags) {
  switch (flags & O_ACCMODE) {
    case O_RDONLY:
      return "r";
    case O_WRONLY:
      return "w";
    default:
      return "rw";
  }
}

static const char* ModeAccess(const char* mode) {
  if (mode == NULL) return "r";
  if (strchr(mode, '+') != NULL) return "rw";
  return mode[0] == 'r' ? "r" : "w";
}

/* The mode argument is there only when the flags create a file. */
static mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))

typedef int (*OpenCall)(const char*, int, ...);
typedef int (*OpenAtCall)(int, const char*, int, ...);
typedef int (*CheckedOpenCall)(const char*, int);
typedef int (*CheckedOpenAtCall)(int, const char*, int);
typedef FILE* (*FopenCall)(const char*, const char*);
typedef FILE* (*FreopenCall)(const char*, const char*, FILE*);
typedef int (*CreatCall)(const char*, mode_t);

#define OPEN_LIKE(name)                              \
  int name(const char* path, int flags, ...) {       \
    va_list args;                                    \
    va_start(args, flags);                           \
    const mode_t mode = ModeOf(flags, args);         \
    va_end(args);                                    \
    Trace(FlagsAccess(flags), path);                 \
    return NEXT(#name, OpenCall)(path, flags, mode); \
  }
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                   \
  int name(int dir, const char* path, int flags, ...) {     \
    va_list args;                                           \
    va_start(args, flags);                                  \
    const mode_t mode = ModeOf(flags, args);                \
    va_end(args);                                           \
    Trace(FlagsAccess(flags), path);                        \
    return NEXT(#name, OpenAtCall)(dir, path, flags, mode); \
  }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

/* The checked forms a program built with _FORTIFY_SOURCE calls. */
#define CHECKED_OPEN_LIKE(name)                       \
  int name(const char* path, int flags) {             \
    Trace(FlagsAccess(flags), path);                  \
    return NEXT(#name, CheckedOpenCall)(path, flags); \
  }
CHECKED_OPEN_LIKE(__open_2)
CHECKED_OPEN_LIKE(__open64_2)

#define CHECKED_OPENAT_LIKE(name)                            \
  int name(int dir, const char* path, int flags) {           \
    Trace(FlagsAccess(flags), path);                         \
    return NEXT(#name, CheckedOpenAtCall)(dir, path, flags); \
  }
CHECKED_OPENAT_LIKE(__openat_2)
CHECKED_OPENAT_LIKE(__openat64_2)

#define FOPEN_LIKE(name)                           \
  FILE* name(const char* path, const char* mode) { \
    Trace(ModeAccess(mode), path);                 \
    return NEXT(#name, FopenCall)(path, mode);     \
  }
FOPEN_LIKE(fopen)
FOPEN_LIKE(fopen64)

#define FREOPEN_LIKE(name)                                       \
  FILE* name(const char* path, const char* mode, FILE* stream) { \
    Trace(ModeAccess(mode), path);                               \
    return NEXT(#name, FreopenCall)(path, mode, stream);         \
  }
FREOPEN_LIKE(freopen)
FREOPEN_LIKE(freopen64)

#define CREAT_LIKE(name)                       \
  int name(const char* path, mode_t mode) {    \
    Trace("w", path);                          \
    return NEXT(#name, CreatCall)(path, mode); \
  }
CREAT_LIKE(creat)
CREAT_LIKE(creat64)
