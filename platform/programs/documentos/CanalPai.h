// The document programs' side of the two pipes to the program that started
// them: the ends named by the "-pipe:%x;%x" argument, integers of 4 bytes
// little-endian and texts as a length and then its bytes.
//
//   std::optional<CanalPai> canal = CanalPai::DosArgumentos(argumentos);
//   std::int32_t comando = 0;
//   while (canal && canal->LeInteiro(comando)) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CanalPai {
public:
  // The ends of the first "-pipe:" argument, the walk starting at index 0;
  // nothing at a "-NoAttach" (any case) before it, without one, or when the
  // values are not pipes of this process.
  static std::optional<CanalPai> DosArgumentos(const std::vector<std::string>& argumentos);

  CanalPai(CanalPai&& outro) noexcept;
  CanalPai& operator=(CanalPai&&) = delete;
  CanalPai(const CanalPai&) = delete;
  ~CanalPai();

  // False when the parent has gone (or sent a partial value).
  bool LeInteiro(std::int32_t& valor);
  // False also for a negative length.
  bool LeTexto(std::string& texto);
  bool EscreveInteiro(std::int32_t valor);

private:
  CanalPai(int leitura, int escrita) : m_leitura(leitura), m_escrita(escrita) {}
  bool Le(char* destino, std::size_t quantos);

  int m_leitura;
  int m_escrita;
};
