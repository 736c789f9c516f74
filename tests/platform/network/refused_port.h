#pragma once

#include <QString>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vemra::test {

// A port on this machine bound but not listening: connecting to it is refused at
// once, and no other program can take it while this holds it.
class RefusedPort {
 public:
  RefusedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof any;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&any), &size) == 0)
      port_ = ntohs(any.sin_port);
  }
  ~RefusedPort() { release(); }
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  // 0 where no port could be bound.
  quint16 port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  QString address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path;
  }
  // Lets the port go.
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
};

}  // namespace vemra::test
