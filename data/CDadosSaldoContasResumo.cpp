/*
 * Folds treasury entries that a balance distribution cannot tell apart into one entry with the
 * summed amount. Acrescenta reduces each entry to the fields and yes/no tests that matter, packs
 * them into a key and either adds to the record already held for it or appends a new one. The map
 * stores positions in the vector, so the two must change together. The key does not hold the date
 * kind, so one tipoData must serve until Limpa.
 */
#include "data/CDadosSaldoContasResumo.h"

#include <cstddef>

#include "data/CDadosSaldoContasRegistros.h"
#include "framework/CurrencyOperadores.h"
#include "servers/interfaces/CamposRegistro.h"

namespace {

constexpr std::size_t CAMPO_VALOR = offsetof(tagREG_TESOURARIAPS, valor);

// The entry's date field the period is placed by; null for another kind,
// which places every entry in the period.
WORD tagREG_TESOURARIAPS::*CampoDaData(char tipoData)
{
  switch (tipoData) {
    case 'D': return &tagREG_TESOURARIAPS::dataDisponibilidade;
    case 'E': return &tagREG_TESOURARIAPS::dataLancamento;
    case 'V': return &tagREG_TESOURARIAPS::dataVencimento;
    default: return nullptr;
  }
}

// The same zero test as in DistribuiLado; only its outcome enters the key, so markers 7 and 9 fold
// together.
bool Marcado(const tagREG_TESOURARIAPS& lancamento, std::size_t marcador)
{
  return LeCampo<LONG>(&lancamento, marcador) == 0;
}

}  // namespace

void ResumoLancamentosAnteriores::Limpa()
{
  posicoes_.clear();
  resumos_.clear();
}

void ResumoLancamentosAnteriores::Acrescenta(const tagREG_TESOURARIAPS& lancamento, char tipoData)
{
  WORD tagREG_TESOURARIAPS::*const campoData = CampoDaData(tipoData);
  const WORD dataPosicao = campoData == nullptr ? 0 : lancamento.*campoData;
  const bool porFilial = lancamento.transacao == TRANSACAO_POR_FILIAL;
  // The branches matter only for this transaction kind; zero for the others lets entries of
  // different branches share a record.
  const WORD filial = porFilial ? WORD{lancamento.filial} : WORD{0};
  const WORD filialSaida = porFilial ? WORD{lancamento.filialSaida} : WORD{0};
  const bool efetiva = lancamento.previsao == SITUACAO_EFETIVA;
  const bool marcado1 = Marcado(lancamento, CampoLancamentoSaldo::MARCADOR_LADO_1);
  const bool marcado2 = Marcado(lancamento, CampoLancamentoSaldo::MARCADOR_LADO_2);

  // Each account and date takes 16 bits of the first word: accounts 3 and 5 give 3 + 5 * 65536 =
  // 327683 in its low half. The second holds the branches below bit 32 and the four tests in bits
  // 32 to 35. A new field the distribution reads must join the key, or unlike entries would merge.
  const Chave chave{
      std::uint64_t{lancamento.contaEntrada} | std::uint64_t{lancamento.contaSaida} << 16 |
          std::uint64_t{lancamento.dataDisponibilidade} << 32 | std::uint64_t{dataPosicao} << 48,
      std::uint64_t{filial} | std::uint64_t{filialSaida} << 16 | std::uint64_t{porFilial} << 32 |
          std::uint64_t{efetiva} << 33 | std::uint64_t{marcado1} << 34 | std::uint64_t{marcado2} << 35};
  // The size before the append is the index the new record will get; an index stays valid when the
  // vector reallocates.
  const auto [posicao, novo] = posicoes_.try_emplace(chave, resumos_.size());
  if (!novo) {
    tagREG_TESOURARIAPS& resumo = resumos_[posicao->second];
    PoeCampo<CY>(&resumo, CAMPO_VALOR, LeCampo<CY>(&resumo, CAMPO_VALOR) + LeCampo<CY>(&lancamento, CAMPO_VALOR));
    return;
  }
  tagREG_TESOURARIAPS resumo{};
  PoeCampo<CY>(&resumo, CAMPO_VALOR, LeCampo<CY>(&lancamento, CAMPO_VALOR));
  resumo.contaEntrada = lancamento.contaEntrada;
  resumo.contaSaida = lancamento.contaSaida;
  resumo.dataDisponibilidade = lancamento.dataDisponibilidade;
  // For 'D' this writes dataDisponibilidade again with the same value.
  if (campoData != nullptr)
    resumo.*campoData = dataPosicao;
  resumo.filial = filial;
  resumo.filialSaida = filialSaida;
  resumo.transacao = porFilial ? TRANSACAO_POR_FILIAL : BYTE{0};
  resumo.previsao = efetiva ? static_cast<char>(SITUACAO_EFETIVA) : char{0};
  PoeCampo<LONG>(&resumo, CampoLancamentoSaldo::MARCADOR_LADO_1, marcado1 ? 0 : 1);
  PoeCampo<LONG>(&resumo, CampoLancamentoSaldo::MARCADOR_LADO_2, marcado2 ? 0 : 1);
  resumos_.push_back(resumo);
}
