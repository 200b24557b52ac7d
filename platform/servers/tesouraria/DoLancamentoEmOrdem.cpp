#include "servers/tesouraria/DoLancamentoEmOrdem.h"

#include <cstddef>
#include <utility>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/ListasEmOrdem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

namespace {

constexpr LONG DONO_LANCAMENTO = static_cast<LONG>(DonoValores::Lancamento);

using BlocoValores = LidosEmOrdem<ChaveMesAno, ValoresGuardados>::Bloco;

// Rows of a query keyed by month/year and number (columns 0 and 1) handed,
// key by key, to the entry of the block that has that key.
template <class Acrescenta>
void DistribuiPorChave(BlocoValores& bloco, Consulta& linhas, Acrescenta&& acrescenta)
{
  auto lancamento = bloco.valores.begin();
  while (linhas.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    while (lancamento != bloco.valores.end() && lancamento->first < chave)
      ++lancamento;
    if (lancamento != bloco.valores.end() && lancamento->first == chave)
      acrescenta(lancamento->second, linhas);
  }
}

// The entries from `desde` on, at most `limite`, each with its value lines
// and descriptions: three walks in key order.
BlocoValores LeBlocoValores(const SessaoServidor& sessao, ChaveMesAno desde, std::size_t limite)
{
  BlocoValores bloco;
  Consulta lancamentos(sessao.Db(),
                       "SELECT mesano, numero FROM lancamento WHERE empresa = ?1"
                       " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero LIMIT ?4",
                       sessao.Empresa(), desde.first, desde.second, static_cast<LONG>(limite));
  while (lancamentos.Proxima())
    bloco.valores.emplace_back(ChaveDaLinha(lancamentos), ValoresGuardados{});
  bloco.fim = bloco.valores.size() == limite ? bloco.valores.back().first : ULTIMA_CHAVE_MES_ANO;
  if (bloco.valores.empty())
    return bloco;
  const ChaveMesAno primeira = bloco.valores.front().first;
  const ChaveMesAno ultima = bloco.valores.back().first;
  Consulta descricoes(sessao.Db(),
                      "SELECT mesano, numero, texto FROM valor_descricao WHERE empresa = ?1 AND dono = ?2"
                      " AND (mesano, numero) >= (?3, ?4) AND (mesano, numero) <= (?5, ?6) ORDER BY mesano, numero",
                      sessao.Empresa(), DONO_LANCAMENTO, primeira.first, primeira.second, ultima.first,
                      ultima.second);
  DistribuiPorChave(bloco, descricoes,
                    [](ValoresGuardados& valores, const Consulta& linha) { valores.descricoes = linha.Blob(2); });
  Consulta linhas(sessao.Db(),
                  "SELECT mesano, numero, imagem FROM valor WHERE empresa = ?1 AND dono = ?2"
                  " AND (mesano, numero) >= (?3, ?4) AND (mesano, numero) <= (?5, ?6)"
                  " ORDER BY mesano, numero, ordem",
                  sessao.Empresa(), DONO_LANCAMENTO, primeira.first, primeira.second, ultima.first, ultima.second);
  DistribuiPorChave(bloco, linhas, [](ValoresGuardados& valores, const Consulta& linha) {
    valores.linhas.push_back(RegistroSemTextos<tagREG_VALORES_RECPAGPS>(linha.Vista(2)));
  });
  return bloco;
}

}  // namespace

std::optional<ValoresGuardados> ValoresDoLancamento(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  Consulta consulta(sessao.Db(),
                    "SELECT 0, 0, NULL FROM lancamento WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3"
                    " UNION ALL SELECT 1, 0, texto FROM valor_descricao"
                    " WHERE empresa = ?1 AND dono = ?4 AND mesano = ?2 AND numero = ?3"
                    " UNION ALL SELECT 2, ordem, imagem FROM valor"
                    " WHERE empresa = ?1 AND dono = ?4 AND mesano = ?2 AND numero = ?3"
                    " ORDER BY 1, 2",
                    sessao.Empresa(), chave.mesAno, chave.numero, DONO_LANCAMENTO);
  if (!consulta.Proxima() || consulta.Inteiro(0) != 0)
    return std::nullopt;
  ValoresGuardados valores;
  while (consulta.Proxima()) {
    if (consulta.Inteiro(0) == 1)
      valores.descricoes = consulta.Blob(2);
    else
      valores.linhas.push_back(RegistroSemTextos<tagREG_VALORES_RECPAGPS>(consulta.Vista(2)));
  }
  return valores;
}

std::optional<ValoresGuardados> DoLancamentoEmOrdem::Valores(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  return valores_.Le(
      sessao, ChaveDe(chave),
      [&](ChaveMesAno desde, std::size_t limite) { return LeBlocoValores(sessao, desde, limite); },
      [&](ChaveMesAno uma) { return ValoresDoLancamento(sessao, REG_PONTEIRO_PS{uma.first, uma.second}); });
}

std::vector<tagREG_ADIANTAMENTO_TESPS> DoLancamentoEmOrdem::Usos(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  return ListaEmOrdem(usos_, sessao, ChaveDe(chave), TabelaDeListas{"uso_adiantamento", "", true}, [&](ChaveMesAno uma) {
    return ArmazemTesouraria(sessao.Db(), sessao.Empresa()).LeUsosAdiantamento(REG_PONTEIRO_PS{uma.first, uma.second});
  });
}
