/*
 * Reprices a copy by handing its value in currency, issue date and index to m_indices, which the
 * constructor loads from the master record and starts at the given date.
 */
#include "ui/titles/DuplicarMoeda.h"

#include <cstring>

namespace {

constexpr int QUANTIDADE_INDICES = 15;
constexpr int TAMANHO_NOME_INDICE = 20;
constexpr std::size_t MOEDA_BASE = 432;

// A name that fills its whole field has no terminator, so the length is bounded by the field
// instead of running into the next bytes.
std::string TextoNoRegistro(const BYTE* registro, std::size_t posicao, std::size_t tamanho)
{
  const char* const texto = reinterpret_cast<const char*>(registro + posicao);
  return std::string(texto, strnlen(texto, tamanho));
}

}  // namespace

MoedaDuplicacao::MoedaDuplicacao(const REG_MESTRE_RECPAGPS& mestre, WORD dataInicial)
    : m_moedaBase(TextoNoRegistro(mestre.bytes, MOEDA_BASE, TAMANHO_NOME_INDICE))
{
  m_indices.CarregaIndices(QUANTIDADE_INDICES, QUANTIDADE_INDICES * TAMANHO_NOME_INDICE,
                           reinterpret_cast<const char*>(mestre.bytes), m_moedaBase.c_str());
  m_indices.SetDataInicial(dataInicial);
}

LONG MoedaDuplicacao::ValorDaCopia(tagREG_RECPAGPS& copia)
{
  CY valor = copia.valorMoeda;
  const LONG status = m_indices.ConverteValor(valor, copia.emissao, copia.indiceMoeda, m_moedaBase.c_str());
  if (status == 0) copia.valorTitulo = valor;
  return status;
}
