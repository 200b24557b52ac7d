#include "FuzzRespostaSmtp.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/email/LeitorRespostaSmtp.h"

namespace {

struct Leitura {
  std::vector<std::string> respostas;
  bool excessiva = false;
};

void Falha(const char* motivo)
{
  std::fprintf(stderr, "fuzz: %s\n", motivo);
  std::abort();
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

bool LinhaFinal(std::string_view linha)
{
  if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
  return linha.size() >= 3 && Digito(linha[0]) && Digito(linha[1]) && Digito(linha[2]) &&
         (linha.size() == 3 || linha[3] != '-');
}

// Ends with LF after its only last line.
void ConfereResposta(const std::string& resposta)
{
  if (resposta.empty() || resposta.back() != '\n') Falha("reply not ended by a line end");
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = resposta.find('\n', inicio)) != std::string::npos; inicio = fim + 1) {
    const bool ultima = fim + 1 == resposta.size();
    if (LinhaFinal(std::string_view(resposta).substr(inicio, fim - inicio)) != ultima)
      Falha(ultima ? "reply ended on a line that does not end it" : "reply goes on past its last line");
  }
}

// As the client reads: a piece at a time (of sizes up to `maiorPedaco`
// taken from the bytes; 0: all at once), every complete reply taken out,
// until a reply grows too long.
Leitura Le(std::string_view bytes, std::size_t maiorPedaco)
{
  Leitura leitura;
  LeitorRespostaSmtp leitor;
  for (std::size_t lidos = 0; lidos < bytes.size();) {
    if (leitor.Excessiva()) {
      leitura.excessiva = true;
      return leitura;
    }
    const std::size_t tamanho =
        maiorPedaco == 0 ? bytes.size() : 1 + (static_cast<unsigned char>(bytes[lidos]) * 7u + lidos) % maiorPedaco;
    leitor.Acrescenta(bytes.substr(lidos, tamanho));
    lidos += tamanho;
    while (leitor.Completa()) leitura.respostas.push_back(leitor.Retira());
  }
  leitura.excessiva = leitor.Excessiva();
  return leitura;
}

}  // namespace

void ExercitaRespostaSmtp(std::string_view bytes)
{
  const Leitura inteira = Le(bytes, 0);
  const Leitura emPedacos = Le(bytes, 2047);
  const Leitura byteAByte = Le(bytes, 1);
  for (const Leitura* leitura : {&inteira, &emPedacos, &byteAByte}) {
    std::string juntas;
    for (const std::string& resposta : leitura->respostas) {
      ConfereResposta(resposta);
      juntas += resposta;
    }
    if (bytes.substr(0, juntas.size()) != juntas) Falha("replies are not the bytes received");
    if (leitura->excessiva && bytes.size() <= LeitorRespostaSmtp::MAXIMO_RESPOSTA) Falha("short reply refused as too long");
  }
  // Where a reply grew too long depends on the pieces; short of that, nothing may.
  const bool excessiva = inteira.excessiva || emPedacos.excessiva || byteAByte.excessiva;
  if (!excessiva && (emPedacos.respostas != byteAByte.respostas || emPedacos.respostas != inteira.respostas))
    Falha("replies depend on how the bytes arrive");
}
