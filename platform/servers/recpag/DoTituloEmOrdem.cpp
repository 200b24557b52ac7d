/*
 * Answers three questions about a title through one read-ahead store for each. Complemento
 * supplies both a block reader and a reader of one key; the two lists go through ListaEmOrdem,
 * which gets the table to read and the reader of one key. The readers of one key go through
 * ArmazemRecPag.
 */
#include "servers/recpag/DoTituloEmOrdem.h"

#include <cstddef>
#include <utility>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/ListasEmOrdem.h"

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
        // A full block vouches for keys up to its last one. A short block, say 40 rows for a limit
        // of 100, ran out of titles, so it covers everything up to the last possible key, and keys
        // missing from it have no title.
        bloco.fim = bloco.valores.size() == limite ? bloco.valores.back().first : ULTIMA_CHAVE_MES_ANO;
        return bloco;
      },
      [&](ChaveMesAno chave) { return ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeComplemento(chave.first, chave.second); });
}

std::vector<tagREG_RECPAGPS> DoTituloEmOrdem::Comissoes(const SessaoServidor& sessao, ChaveMesAno titulo)
{
  return ListaEmOrdem(comissoes_, sessao, titulo, TabelaDeListas{"comissao"}, [&](ChaveMesAno chave) {
    return ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeComissoes(chave.first, chave.second);
  });
}

std::vector<tagREG_ASSINATURAPS> DoTituloEmOrdem::Assinaturas(const SessaoServidor& sessao, ChaveMesAno chave,
                                                                LONG tipo)
{
  const auto leUma = [&](ChaveMesAno uma) {
    return ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeAssinaturas(uma.first, uma.second, tipo);
  };
  // assinaturas_ is keyed by title without the kind, so mixing kinds in it would hand one kind's
  // signatures to another; other kinds are read directly.
  if (tipo != ASSINATURA_TITULO)
    return leUma(chave);
  return ListaEmOrdem(assinaturas_, sessao, chave, TabelaDeListas{"assinatura", " AND tipo = ?5"}, leUma, tipo);
}
