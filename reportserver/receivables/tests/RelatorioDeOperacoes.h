// A report of the operations company run in the test's own process: its
// request with the report's code and file, and the first field of each data
// line it prints.
//
//   class CRelSubstituicoesTest
//       : public RelatorioDeOperacoes<CRelSubstituicoes, &CRelSubstituicoes::Substituicoes, 26> {
//    protected:
//     CRelSubstituicoesTest() : RelatorioDeOperacoes("substituicoes.txt") {}
//   };
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteOperacoes.h"

using Textos = std::vector<std::string>;

// The first field of each data line with a value, in order.
inline Textos PrimeiraColuna(const std::string& relatorio)
{
  Textos valores;
  std::istringstream linhas(relatorio);
  for (std::string linha; std::getline(linhas, linha);)
    if (linha.rfind("D|", 0) == 0 && linha.size() > 2 && linha[2] != '|')
      valores.push_back(linha.substr(2, linha.find('|', 2) - 2));
  return valores;
}

template <class RelatorioTestado, HRESULT (RelatorioTestado::*Gera)(REG_VEDROLPS*), BYTE CODIGO>
class RelatorioDeOperacoes : public AmbienteOperacoes {
 protected:
  explicit RelatorioDeOperacoes(const char* arquivo) : m_arquivo(arquivo) {}

  void SetUp() override
  {
    AmbienteOperacoes::SetUp();
    GravaEmpresa();
  }

  static HRESULT Executa(Pedido& pedido)
  {
    RelatorioTestado relatorio;
    relatorio.Inicializa(EMPRESA_TESTE, 1, 7);
    return (relatorio.*Gera)(&pedido.reg);
  }

  // The report printed for the plain request.
  std::string Impresso() const
  {
    Pedido pedido(CODIGO, m_arquivo);
    EXPECT_EQ(Executa(pedido), S_OK);
    return Relatorio(m_arquivo);
  }

  // The first fields printed for a request changed by `ajusta`; nothing when
  // the report had nothing to print.
  template <class Ajuste>
  Textos Impressos(Ajuste&& ajusta)
  {
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/" + m_arquivo);
    Pedido pedido(CODIGO, m_arquivo);
    ajusta(pedido);
    const HRESULT resultado = Executa(pedido);
    if (resultado == NADA_A_IMPRIMIR) {
      EXPECT_FALSE(Gerado(m_arquivo));
      return {};
    }
    EXPECT_EQ(resultado, S_OK);
    return PrimeiraColuna(Relatorio(m_arquivo));
  }

 private:
  const char* m_arquivo;
};
