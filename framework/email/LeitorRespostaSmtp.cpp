/*
 * Cuts a stream of received bytes into SMTP replies. Each append searches on for line ends; the
 * first line that closes a reply fixes its end, and taking the reply out restarts the search on
 * what remains. The three positions index the same buffer, so they are reset whenever its front is
 * removed.
 */
#include "framework/email/LeitorRespostaSmtp.h"

#include <algorithm>

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// A reply line ends the reply when its code is not followed by "-".
bool UltimaLinha(std::string_view linha)
{
  if (linha.size() < 3 || !Digito(linha[0]) || !Digito(linha[1]) || !Digito(linha[2])) return false;
  return linha.size() == 3 || linha[3] != '-';
}

}  // namespace

void LeitorRespostaSmtp::Acrescenta(std::string_view bytes)
{
  m_recebido.append(bytes);
  ProcuraFim();
}

void LeitorRespostaSmtp::ProcuraFim()
{
  if (Completa()) return;
  // Bytes already searched for a line end are not searched again.
  for (std::size_t fim; (fim = m_recebido.find('\n', std::max(m_inicioLinha, m_procurados))) != std::string::npos;) {
    // For "250-a\r\n250 b\r\n" the first LF, at 6, moves the line start to 7; the second, at 13,
    // ends the reply at 14.
    std::string_view linha(m_recebido.data() + m_inicioLinha, fim - m_inicioLinha);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    m_inicioLinha = fim + 1;
    if (UltimaLinha(linha)) {
      m_fimResposta = m_inicioLinha;
      return;
    }
  }
  m_procurados = m_recebido.size();
}

std::string LeitorRespostaSmtp::Retira()
{
  if (!Completa()) return {};
  std::string resposta = m_recebido.substr(0, m_fimResposta);
  m_recebido.erase(0, m_fimResposta);
  m_inicioLinha = 0;
  m_procurados = 0;
  m_fimResposta = 0;
  // The bytes left may already hold a whole reply, so Completa can be true again without another
  // append.
  ProcuraFim();
  return resposta;
}

void LeitorRespostaSmtp::Limpa()
{
  m_recebido.clear();
  m_inicioLinha = 0;
  m_procurados = 0;
  m_fimResposta = 0;
}
