/*
 * Answers advance balances from blocks read ahead in key order, and settlement lookups from the
 * rows read along with the current block. Saldo drives both: filling a block also refills baixas_
 * and notes the block's first key, which Baixa uses to tell whether those rows still belong to a
 * current block. Until Saldo has read a block, Baixa has nothing to offer.
 */
#include "servers/recpag/SaldosAdiantamentoEmOrdem.h"

#include <utility>
#include <vector>

#include "servers/store/ImagemRegistro.h"
#include "servers/store/ListasEmOrdem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

std::optional<CY> SaldosAdiantamentoEmOrdem::Saldo(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
  const auto leBloco = [&](ChaveMesAno desde, std::size_t quantos) {
    const std::vector<AdiantamentoComLinhas> lidos =
        tesouraria.LeAdiantamentosDesde(REG_PONTEIRO_PS{desde.first, desde.second}, static_cast<int>(quantos));
    LidosEmOrdem<ChaveMesAno, CY>::Bloco bloco;
    // A short read means nothing follows: 2000 entries for 2048 asked make the block reach the
    // last possible key. An empty read takes this branch too, so back() is not called on it.
    bloco.fim = lidos.size() >= quantos ? ChaveDe(lidos.back().chave) : ULTIMA_CHAVE_MES_ANO;
    bloco.valores.reserve(lidos.size());
    std::vector<BaixasDosUsosCredito::Chave> nomeadas;
    for (const AdiantamentoComLinhas& lido : lidos) {
      bloco.valores.emplace_back(ChaveDe(lido.chave), lido.Saldo());
      for (const tagREG_ADIANTAMENTO_TESPS& linha : lido.baixas) {
        const WORD mesAno = linha.mesAno;  // packed: read apart
        const LONG numero = linha.numero;
        nomeadas.emplace_back(mesAno, numero);
      }
    }
    baixas_.LeBaixas(sessao.Db(), sessao.Empresa(), nomeadas);
    inicioDasBaixas_ = desde;
    return bloco;
  };
  const auto leUma = [&](ChaveMesAno procurada) {
    return tesouraria.SaldoAdiantamento(REG_PONTEIRO_PS{procurada.first, procurada.second});
  };
  return saldos_.Le(sessao, ChaveDe(chave), leBloco, leUma);
}

std::optional<HRESULT> SaldosAdiantamentoEmOrdem::Baixa(const SessaoServidor& sessao, WORD mesAno, LONG numeroBaixa,
                                                        tagREG_BAIXAPS* baixa)
{
  const std::optional<BaixasDosUsosCredito::BaixaGuardada>* const lida = baixas_.Baixa({mesAno, numeroBaixa});
  // None of these cases is an answer: the caller must read the settlement itself.
  if (baixa == nullptr || lida == nullptr || !inicioDasBaixas_ || !saldos_.JaLido(sessao, *inicioDasBaixas_))
    return std::nullopt;
  if (!*lida)
    return S_FALSE;
  *baixa = RegistroDe<tagREG_BAIXAPS>((*lida)->imagem, (*lida)->textos);
  return S_OK;
}
