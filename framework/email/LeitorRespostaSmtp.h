// Gathers an SMTP server's reply from its bytes as they arrive, in pieces of
// any size: a reply is complete at the end of its last line (three digits
// not followed by "-", up to LF), whatever lines come before it. Bytes past
// that end stay for the next reply. A reply that grows past 64 KB without
// its end is not a server's.
//
//   LeitorRespostaSmtp leitor;
//   while (!leitor.Completa() && !leitor.Excessiva()) leitor.Acrescenta(recebidos);
//   std::string resposta = leitor.Retira();   // "250-a\r\n250 b\r\n"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class LeitorRespostaSmtp {
public:
  static constexpr std::size_t MAXIMO_RESPOSTA = 65536;

  void Acrescenta(std::string_view bytes);
  bool Completa() const { return m_fimResposta != 0; }
  // No complete reply within the first MAXIMO_RESPOSTA bytes.
  bool Excessiva() const { return !Completa() && m_recebido.size() > MAXIMO_RESPOSTA; }
  // The complete reply with its line ends, taken out; empty when none is
  // complete.
  std::string Retira();
  // Forgets every byte held.
  void Limpa();

private:
  // Looks for the end of the reply from the first line not yet seen whole.
  void ProcuraFim();

  std::string m_recebido;
  std::size_t m_inicioLinha = 0;  // first byte of the line not yet seen whole
  std::size_t m_procurados = 0;   // bytes searched for a line end
  std::size_t m_fimResposta = 0;  // past the LF of the last line; 0 while incomplete
};
