/*
 * Sends bytes to a file descriptor and keeps the error number of the first failed write or close,
 * so a caller may ignore the result of each Write and ask once at Close. Open clears that number.
 */
#include "solvers/common/exchange/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_replace.h"

namespace morvis::solvers {

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) ::close(fd_);
  error_ = 0;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

bool OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return false;
  if (WriteAll(fd_, bytes)) return true;
  error_ = errno;
  return false;
}

bool OutputFile::Close() {
  if (fd_ < 0) return error_ == 0;
  const int fd = fd_;
  // Cleared before the close, so that the destructor cannot close the same descriptor number a
  // second time.
  fd_ = -1;
  if (::close(fd) != 0 && error_ == 0) error_ = errno;
  return error_ == 0;
}

SolverOutputError OutputFileError(const std::string& name, int error) {
  return SolverOutputError(name + ": " + (error != 0 ? std::strerror(error) : "not written whole"), error);
}

}  // namespace morvis::solvers
