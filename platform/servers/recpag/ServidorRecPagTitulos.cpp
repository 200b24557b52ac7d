// The receivables/payables server's reads of one title and one settlement:
// the title with its history complement, the complement alone, the number
// and settled total of its settlements, and a settlement by its month/year
// and settlement number (or those of many such keys in one read).
// An unknown key answers S_FALSE and leaves the outputs empty.
#include <span>

#include "servers/ArgumentosServidor.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ServidorRecPag.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The title of the key with its history complement, in one read.
std::optional<std::pair<tagREG_RECPAGPS, std::string>> TituloComComplemento(const SessaoServidor& sessao, WORD mesAno,
                                                                           LONG numero)
{
  Consulta consulta(sessao.Db(), "SELECT imagem, complemento FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?",
                    sessao.Empresa(), mesAno, numero);
  // Only the first row is taken; no row means an unknown key, which is not the same as a title
  // with an empty complement.
  if (!consulta.Proxima())
    return std::nullopt;
  return std::pair(RegistroDe<tagREG_RECPAGPS>(consulta.Vista(0)), consulta.Blob(1));
}

}  // namespace

HRESULT ServidorRecPag::BuscaTitulo(LONG numero, WORD mesAno, tagREG_RECPAGPS* titulo, BSTR* complemento)
{
  // Cleared outside the request, so a return without a title leaves null here and not a stale
  // pointer the caller might free.
  if (complemento != nullptr)
    *complemento = nullptr;
  return sessao_.Atende("BuscaTitulo", ArgumentosChamada("numero", numero, "mesAno", mesAno), [&]() -> HRESULT {
    // The titles read ahead with a customer's credits are asked first. They answer only for a key
    // they read and while the store is unchanged; their S_OK or S_FALSE is then final. They
    // decline a null titulo, so the pointer test can wait until after them.
    if (const auto guardado = usosCredito_.Titulo(sessao_, numero, mesAno, titulo, complemento)) return *guardado;
    if (titulo == nullptr)
      return E_POINTER;
    std::optional<std::pair<tagREG_RECPAGPS, std::string>> lido = TituloComComplemento(sessao_, mesAno, numero);
    if (!lido)
      return S_FALSE;
    *titulo = lido->first;
    if (complemento != nullptr)
      *complemento = NovoBstr(lido->second);
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaQuantidadeBaixas(WORD mesAno, LONG numero, WORD* quantidade, CY* valorBaixado)
{
  return sessao_.Atende("BuscaQuantidadeBaixas", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    // The count is required, the total optional. Both are zeroed before any lookup, so an unknown
    // title answers S_FALSE with 0 and 0.
    if (quantidade == nullptr)
      return E_POINTER;
    *quantidade = 0;
    if (valorBaixado != nullptr)
      *valorBaixado = CY{};
    // The count and the settled title values of the settlements; those of
    // a title of a large count, unchanged since, come from its selection.
    std::vector<tagREG_BAIXAPS> baixas;
    if (baixasDaSelecao_.Selecionado(sessao_, {mesAno, numero})) {
      baixas = baixasDaSelecao_.Le(sessao_, {mesAno, numero}).value_or(std::vector<tagREG_BAIXAPS>{});
    } else {
      const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
      // Looked up only to tell two cases apart: a title with no settlements answers S_OK with a
      // count of 0, a missing title S_FALSE.
      if (!dados.LeTitulo(mesAno, numero))
        return S_FALSE;
      baixas = dados.LeBaixas(mesAno, numero);
    }
    *quantidade = static_cast<WORD>(baixas.size());
    // Added as the raw integers of CY, which count ten-thousandths: 12.50 and 7.25 are 125000 +
    // 72500 = 197500, or 19.75, with no rounding.
    LONGLONG total = 0;
    for (tagREG_BAIXAPS& baixa : baixas) {
      total += baixa.valorPrincipal.int64;
      // The records end here and never reach the caller, so the text each one holds is released in
      // this loop, which therefore runs even when no total was asked for.
      baixa.texto.Libera();
    }
    if (valorBaixado != nullptr)
      valorBaixado->int64 = total;
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaComplemento(WORD mesAno, LONG numero, BSTR* complemento)
{
  if (complemento != nullptr)
    *complemento = nullptr;
  return sessao_.Atende("BuscaComplemento", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    if (complemento == nullptr)
      return E_POINTER;
    const std::optional<std::string> texto = doTitulo_.Complemento(sessao_, {mesAno, numero});
    // An existing title whose complement is empty still answers S_OK; S_FALSE is kept for an
    // absent result.
    if (!texto)
      return S_FALSE;
    *complemento = NovoBstr(*texto);
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaBaixa(WORD mesAno, LONG numeroBaixa, tagREG_BAIXAPS* baixa)
{
  return sessao_.Atende("BuscaBaixa", ArgumentosChamada("mesAno", mesAno, "numeroBaixa", numeroBaixa), [&]() -> HRESULT {
    // Two sets of settlements read earlier are tried before the store, and the first that gives an
    // answer decides the call; an empty optional means it has none for this key, and the next
    // source is asked.
    if (const auto guardada = usosCredito_.Baixa(sessao_, mesAno, numeroBaixa, baixa)) return *guardada;
    if (const auto guardada = saldosAdiantamento_.Baixa(sessao_, mesAno, numeroBaixa, baixa)) return *guardada;
    if (baixa == nullptr)
      return E_POINTER;
    const std::optional<tagREG_BAIXAPS> lida = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeBaixa(mesAno, numeroBaixa);
    if (!lida)
      return S_FALSE;
    *baixa = *lida;
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaBaixasPorChave(LONG quantidade, const REG_PONTEIRO_PS* chaves, tagREG_BAIXAPS* baixas,
                                            BYTE* achadas)
{
  // Taken only to describe the request, before the arguments are checked, so it has to cope with a
  // negative quantity or a null array; a zeroed key stands in then.
  const REG_PONTEIRO_PS primeira = quantidade > 0 && chaves != nullptr ? chaves[0] : REG_PONTEIRO_PS{};
  const WORD mesAno = primeira.mesAno;  // packed: read apart
  const LONG numeroBaixa = primeira.numero;
  return sessao_.AtendeLeitura(
      "BuscaBaixasPorChave", ArgumentosChamada("quantidade", quantidade, "mesAno", mesAno, "numeroBaixa", numeroBaixa),
      [&]() -> HRESULT {
        // Refused before the cast to size_t below, where -1 would become an enormous span length.
        if (quantidade < 0)
          return E_INVALIDARG;
        // With a quantity of 0 the three pointers may be null, since the span is empty.
        if (quantidade > 0 && (chaves == nullptr || baixas == nullptr || achadas == nullptr))
          return E_POINTER;
        ArmazemRecPag(sessao_.Db(), sessao_.Empresa())
            .LeBaixasPorChave(std::span(chaves, static_cast<std::size_t>(quantidade)), baixas, achadas);
        // S_OK means the read ran, even if it found none of the keys.
        return S_OK;
      });
}

HRESULT ServidorRecPag::SomaBaixasDosTitulos(LONG quantidade, const REG_PONTEIRO_PS* titulos, const WORD* quantidades,
                                             WORD dataInicial, WORD dataFinal, CY* somas)
{
  const REG_PONTEIRO_PS primeiro = quantidade > 0 && titulos != nullptr ? titulos[0] : REG_PONTEIRO_PS{};
  const WORD mesAno = primeiro.mesAno;  // packed: read apart
  const LONG numero = primeiro.numero;
  return sessao_.AtendeLeitura(
      "SomaBaixasDosTitulos",
      ArgumentosChamada("quantidade", quantidade, "mesAno", mesAno, "numero", numero, "dataInicial", dataInicial,
                        "dataFinal", dataFinal),
      [&]() -> HRESULT {
        if (quantidade < 0)
          return E_INVALIDARG;
        // As in BuscaBaixasPorChave, null arrays are accepted when there are no titles to sum.
        if (quantidade > 0 && (titulos == nullptr || quantidades == nullptr || somas == nullptr))
          return E_POINTER;
        const auto tamanho = static_cast<std::size_t>(quantidade);
        const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
        // LeComMarca runs the sum and supplies the number of readers, which is passed on to the
        // store. The results go straight to the caller's somas through the captured pointer, and
        // both input spans share one length.
        LeComMarca(marcaDaSelecao_.get(), sessao_, LEITORES_DA_SELECAO, [&](std::size_t leitores) {
          dados.SomaBaixasDosTitulos(std::span(titulos, tamanho), std::span(quantidades, tamanho), dataInicial,
                                     dataFinal, somas, leitores);
        });
        return S_OK;
      });
}
