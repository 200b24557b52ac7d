// Test support: a stand-in for systemd's notification socket. Binds a
// datagram socket (at a path, or in the abstract namespace when the name
// starts with '@'), points NOTIFY_SOCKET at it for the object's life and
// gives the datagrams received.
//
//   PastaTemporaria pasta;
//   SystemdFalso systemd(pasta.Caminho() + "/notify");
//   ... the service runs ...
//   systemd.Recebe(5000) == "READY=1\nSTATUS=Running"
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "win32/tests/PastaTemporaria.h"

class SystemdFalso {
 public:
  explicit SystemdFalso(const std::string& nome)
      : m_soquete(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)), m_nome(nome)
  {
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    if (m_soquete < 0 || nome.size() >= sizeof endereco.sun_path)
      throw std::runtime_error("socket");
    std::memcpy(endereco.sun_path, nome.data(), nome.size());
    if (nome[0] == '@')
      endereco.sun_path[0] = '\0';
    if (bind(m_soquete, reinterpret_cast<const sockaddr*>(&endereco),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + nome.size())) != 0)
      throw std::runtime_error("bind");
    m_variavel.emplace("NOTIFY_SOCKET", nome.c_str());
  }
  ~SystemdFalso()
  {
    m_variavel.reset();
    close(m_soquete);
    if (m_nome[0] != '@')
      unlink(m_nome.c_str());
  }
  SystemdFalso(const SystemdFalso&) = delete;
  SystemdFalso& operator=(const SystemdFalso&) = delete;

  // The next datagram, or "" when none came within `milissegundos`.
  std::string Recebe(int milissegundos) const
  {
    pollfd espera{m_soquete, POLLIN, 0};
    if (poll(&espera, 1, milissegundos) <= 0)
      return {};
    char dados[512];
    const ssize_t lidos = recv(m_soquete, dados, sizeof dados, 0);
    return lidos > 0 ? std::string(dados, static_cast<std::size_t>(lidos)) : std::string();
  }

 private:
  int m_soquete;
  std::string m_nome;
  std::optional<VariavelAmbiente> m_variavel;
};
