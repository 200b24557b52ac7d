#include "servers/recpag/DoTituloEmOrdem.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

constexpr ChaveMesAno ULTIMA_CHAVE{std::numeric_limits<WORD>::max(), std::numeric_limits<LONG>::max()};

// The records of a query that gives month/year, number and a record's
// image per row, in key order, at most `limite` rows, gathered by key.
// When the limit cuts the rows, the last key read may lack some: the block
// ends before it.
template <class Registro>
typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco ListasPorChave(Consulta& linhas, std::size_t limite)
{
  typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco bloco;
  std::size_t lidas = 0;
  while (linhas.Proxima()) {
    ++lidas;
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    if (bloco.valores.empty() || bloco.valores.back().first != chave)
      bloco.valores.emplace_back(chave, std::vector<Registro>());
    bloco.valores.back().second.push_back(RegistroSemTextos<Registro>(linhas.Vista(2)));
  }
  if (lidas < limite) {
    bloco.fim = ULTIMA_CHAVE;
    return bloco;
  }
  bloco.valores.pop_back();
  if (!bloco.valores.empty())
    bloco.fim = bloco.valores.back().first;
  return bloco;
}

}  // namespace

std::optional<std::string> DoTituloEmOrdem::Complemento(const SessaoServidor& sessao, ChaveMesAno titulo)
{
  return complementos_.Le(
      sessao, titulo,
      [&](ChaveMesAno desde, std::size_t limite) {
        LidosEmOrdem<ChaveMesAno, std::string>::Bloco bloco;
        Consulta linhas(sessao.Db(),
                        "SELECT mesano, numero, complemento FROM titulo WHERE empresa = ?1"
                        " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero LIMIT ?4",
                        sessao.Empresa(), desde.first, desde.second, static_cast<LONG>(limite));
        while (linhas.Proxima())
          bloco.valores.emplace_back(ChaveDaLinha(linhas), linhas.Blob(2));
        bloco.fim = bloco.valores.size() == limite ? bloco.valores.back().first : ULTIMA_CHAVE;
        return bloco;
      },
      [&](ChaveMesAno chave) { return ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeComplemento(chave.first, chave.second); });
}

std::vector<tagREG_RECPAGPS> DoTituloEmOrdem::Comissoes(const SessaoServidor& sessao, ChaveMesAno titulo)
{
  return comissoes_
      .Le(
          sessao, titulo,
          [&](ChaveMesAno desde, std::size_t limite) {
            Consulta linhas(sessao.Db(),
                            "SELECT mesano, numero, imagem FROM comissao WHERE empresa = ?1"
                            " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero, ordem LIMIT ?4",
                            sessao.Empresa(), desde.first, desde.second, static_cast<LONG>(limite));
            return ListasPorChave<tagREG_RECPAGPS>(linhas, limite);
          },
          [&](ChaveMesAno chave) {
            return std::optional(ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeComissoes(chave.first, chave.second));
          })
      .value_or(std::vector<tagREG_RECPAGPS>());
}

std::vector<tagREG_ASSINATURAPS> DoTituloEmOrdem::Assinaturas(const SessaoServidor& sessao, ChaveMesAno chave,
                                                                LONG tipo)
{
  const auto leUma = [&](ChaveMesAno uma) {
    return std::optional(ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeAssinaturas(uma.first, uma.second, tipo));
  };
  if (tipo != ASSINATURA_TITULO)
    return *leUma(chave);
  return assinaturas_
      .Le(
          sessao, chave,
          [&](ChaveMesAno desde, std::size_t limite) {
            Consulta linhas(sessao.Db(),
                            "SELECT mesano, numero, imagem FROM assinatura WHERE empresa = ?1 AND tipo = ?2"
                            " AND (mesano, numero) >= (?3, ?4) ORDER BY mesano, numero, ordem LIMIT ?5",
                            sessao.Empresa(), tipo, desde.first, desde.second, static_cast<LONG>(limite));
            return ListasPorChave<tagREG_ASSINATURAPS>(linhas, limite);
          },
          leUma)
      .value_or(std::vector<tagREG_ASSINATURAPS>());
}
