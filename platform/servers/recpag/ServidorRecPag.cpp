/*
 * Serves the calls on receivable and payable titles, keeping between calls what one of them finds
 * for the next. A selection starts with SetFiltro and BuscaQuantidade, which picks the title keys;
 * BuscaPonteiros hands the keys out, and BuscaRegistros turns keys into records, from the titles a
 * filtered count kept while they are current, otherwise from the store. Commissions and the titles
 * of an entry follow the same order of count, then records, and their records calls fail when no
 * count came before.
 */
#include "servers/recpag/ServidorRecPag.h"

#include <algorithm>
#include <span>

#include "com/Variant.h"
#include "servers/ArgumentosServidor.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/BlocoValores.h"
#include "servers/EntregaRegistros.h"
#include "servers/Falhas.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/recpag/FiltroTitulos.h"
#include "servers/recpag/TitulosDaSelecao.h"
#include "servers/recpag/TitulosEmOrdem.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "win32/Clock.h"

namespace {

// Today by the machine's clock, for the overdue titles of a filter without
// a last date.
WORD Hoje()
{
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  return DataCompacta(agora.wDay, agora.wMonth, agora.wYear);
}

// A range test: it relies on the accepted origins having consecutive values between these two
// ends, so an origin numbered inside the range is accepted with no change here.
bool OrigemDeContas(LONG origem) { return origem >= ORIGEM_LANCAMENTO && origem <= ORIGEM_BAIXA_RECEBER; }

}  // namespace

ServidorRecPag::ServidorRecPag() : sessao_(SERVIDOR_RECPAG, ModoArmazem::Gravacao) {}

HRESULT ServidorRecPag::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  // The user and the session number go no further than the argument text; only the company is
  // passed on as a value of its own.
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorRecPag::SetFiltro(REG_FILTRO_RECPAGPS filtro)
{
  // Only stores the filter: a selection already made keeps its keys, and the new filter takes
  // effect at the next BuscaQuantidade.
  return sessao_.Atende("SetFiltro", ArgumentosChamada(), [&]() -> HRESULT {
    filtro_ = filtro;
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaRegistrosBaixa(WORD mesAno, LONG numero, WORD quantidade, tagREG_BAIXAPS* baixas)
{
  const auto argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "quantidade", quantidade);
  return sessao_.Atende("BuscaRegistrosBaixa", argumentos, [&]() -> HRESULT {
    // A null buffer is refused only when rows are asked for, so a call with quantity zero may pass
    // null and still learn from the result whether the title exists.
    if (quantidade > 0 && baixas == nullptr)
      return E_POINTER;
    // A title of a large selection: read with those ahead of it, or alone.
    if (std::optional<std::vector<tagREG_BAIXAPS>> daSelecao = baixasDaSelecao_.Le(sessao_, {mesAno, numero})) {
      CopiaParaBuffer(std::span(*daSelecao), std::span(baixas, quantidade));
      return S_OK;
    }
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    std::vector<tagREG_BAIXAPS> lidas = dados.LeBaixas(mesAno, numero);
    CopiaParaBuffer(std::span(lidas), std::span(baixas, quantidade));
    // An empty list alone does not mean S_FALSE: a title with no settlements answers S_OK, and
    // only a key that names no title answers S_FALSE. The title is looked up just when the list is
    // empty.
    return lidas.empty() && !dados.LeTitulo(mesAno, numero) ? S_FALSE : S_OK;
  });
}

// Runs the selection and replaces what the previous one left: the keys, the settlements prepared
// for them and the kept titles. BuscaPonteiros and BuscaRegistros work from this state, so a new
// count changes what they answer.
HRESULT ServidorRecPag::BuscaQuantidade(BSTR tipo, WORD data1, WORD data2, WORD quarto, LONG pessoa, BSTR tipoData,
                                        LONG* quantidade)
{
  std::string argumentos = ArgumentosChamada("tipo", PrimeiroCaractere(tipo), "data1", data1, "data2", data2, "quarto",
                                             quarto, "pessoa", pessoa, "tipoData", PrimeiroCaractere(tipoData));
  return sessao_.Atende("BuscaQuantidade", std::move(argumentos), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    CriteriosTitulos criterios;
    const char tipoTitulo = PrimeiroCaractere(tipo);
    // Any first character but R or P leaves the type at zero rather than failing the call.
    criterios.tipo = tipoTitulo == 'R' || tipoTitulo == 'P' ? tipoTitulo : '\0';
    // The filter's customer narrows the read to that person's titles.
    criterios.pessoa = pessoa != 0 ? pessoa : LeDoFiltro<LONG>(filtro_, FILTRO_CLIENTE);
    criterios.dataInicial = data1;
    criterios.dataFinal = data2;
    // Only V makes the two dates apply to the due date; any other character leaves porVencimento
    // false.
    criterios.porVencimento = PrimeiroCaractere(tipoData) == 'V';
    // The walk is read on other connections too while the store stays as marked.
    marcaDaSelecao_ = MarcaDoArmazem::AntesDaLeitura(sessao_);
    std::vector<REG_PONTEIRO_PS> chaves =
        LeComMarca(marcaDaSelecao_.get(), sessao_, LEITORES_DA_SELECAO,
                   [&](std::size_t leitores) { return SelecionaComFiltro(criterios, leitores); });
    // Must come before the move below, which gives chaves away: the settlements are prepared for
    // the same keys the selection will hold.
    baixasDaSelecao_.Substitui(sessao_, chaves);
    titulosDaSelecao_.Conclui(sessao_);
    selecao_.Substitui(std::move(chaves));
    *quantidade = selecao_.Quantidade();
    return S_OK;
  });
}

// Works on its own copy of criterios, so the settlement condition added here does not reach
// BuscaQuantidade. Without an active filter the criteria alone select and no title is kept; with
// one, each candidate's record is also tested against the filter.
std::vector<REG_PONTEIRO_PS> ServidorRecPag::SelecionaComFiltro(CriteriosTitulos criterios, std::size_t leitores)
{
  const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
  FiltroTitulos filtro(filtro_, Hoje());
  BaixasEmOrdem baixas(sessao_.Db(), sessao_.Empresa());  // the titles are tested in key order
  filtro.LeBaixasPor(baixas);
  criterios.comBaixa = filtro.TitulosComBaixaExigida(dados);
  // A filtered count reads each title to test it: those it takes are kept for the records calls.
  titulosDaSelecao_.Inicia();
  if (!filtro.Ativo())
    return dados.SelecionaTitulos(criterios);
  return dados.SelecionaTitulosComChave(
      criterios,
      [&](REG_PONTEIRO_PS chave, const tagREG_RECPAGPS& titulo) {
        // A refused title is neither selected nor kept, so the kept titles match the keys
        // returned.
        if (!filtro.Aceita(titulo, dados))
          return false;
        titulosDaSelecao_.Guarda(chave, titulo);
        return true;
      },
      leitores);
}

// The keys come from the selection the last count left, not from a new read, so they stay the same
// even if the store has changed since.
HRESULT ServidorRecPag::BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros)
{
  return sessao_.Atende("BuscaPonteiros", ArgumentosChamada("quantidade", quantidade),
                        [&]() -> HRESULT { return selecao_.CopiaPonteiros(quantidade, ponteiros); });
}

HRESULT ServidorRecPag::BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, tagREG_RECPAGPS* titulos)
{
  std::string argumentos = ArgumentosChamada("quantidade", quantidade);
  // This runs before the call is served, so the first key is read only when there is one to read.
  if (quantidade > 0 && ponteiros != nullptr) {
    // A selection read a block at a time: each block is keyed by its first title.
    const WORD mesAno = ponteiros[0].mesAno;  // packed: read apart
    const LONG numero = ponteiros[0].numero;
    argumentos = ArgumentosChamada("quantidade", quantidade, "mesAno", mesAno, "numero", numero);
  }
  return sessao_.Atende("BuscaRegistros", std::move(argumentos), [&]() -> HRESULT {
    const SqliteTransaction leitura(sessao_.Db(), SqliteTransaction::Tipo::Leitura);  // one snapshot and lock for all
    // Decided once for the whole block, inside the transaction, so that kept titles and those read
    // from the store below belong to the same state.
    const bool guardados = titulosDaSelecao_.Atual(sessao_);
    if (!guardados)
      titulosDaSelecao_.Esvazia();
    TitulosEmOrdem lidos(sessao_.Db(), sessao_.Empresa());
    // A kept title is written straight into the caller's buffer.
    const auto le = [&](REG_PONTEIRO_PS chave, tagREG_RECPAGPS& destino) {
      if (guardados && titulosDaSelecao_.Entrega(chave, destino))
        return true;
      // A title that is not among the kept ones falls through to the store; a false result tells
      // CopiaRegistrosEm that the key names no title.
      const std::optional<tagREG_RECPAGPS> lido = lidos.Le(chave);
      if (lido)
        destino = *lido;
      return lido.has_value();
    };
    return selecao_.CopiaRegistrosEm(quantidade, ponteiros, titulos, le);
  });
}

// Ends a filtered read; the filter and the selection stay, so the positions
// and records can still be read on either side of this call.
HRESULT ServidorRecPag::FinalizaBusca() { return sessao_.Entrada("FinalizaBusca", ArgumentosChamada()); }

HRESULT ServidorRecPag::BuscaQuantidadeComissao(WORD mesAno, LONG numero, WORD* quantidade)
{
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero);
  return sessao_.Atende("BuscaQuantidadeComissao", std::move(argumentos), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    tituloComissoes_ = REG_PONTEIRO_PS{mesAno, numero};
    // The list is kept whole for BuscaRegistrosComissao, while the count handed back is capped at
    // what a WORD holds: 70000 entries would answer 65535.
    comissoes_ = doTitulo_.Comissoes(sessao_, {mesAno, numero});
    *quantidade = static_cast<WORD>(std::min<std::size_t>(comissoes_.size(), 0xFFFF));
    return S_OK;
  });
}

// The entries of the title the count named: the log keys the call by that
// title too.
HRESULT ServidorRecPag::BuscaRegistrosComissao(WORD quantidade, tagREG_RECPAGPS* titulos)
{
  std::string argumentos = ArgumentosChamada("quantidade", quantidade);
  if (tituloComissoes_) {
    const WORD mesAno = tituloComissoes_->mesAno;  // packed: read apart
    const LONG numero = tituloComissoes_->numero;
    argumentos = ArgumentosChamada("quantidade", quantidade, "mesAno", mesAno, "numero", numero);
  }
  return sessao_.Atende("BuscaRegistrosComissao", std::move(argumentos), [&]() -> HRESULT {
    if (!tituloComissoes_)
      return E_UNEXPECTED;  // no count before
    if (quantidade > 0 && titulos == nullptr)
      return E_POINTER;
    // The rows are those the count saved, not a new read, so they agree with it even if the store
    // changed in between.
    CopiaParaBuffer(std::span(comissoes_), std::span(titulos, quantidade));
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaQuantidadeTitulosTesouraria(WORD mesAno, LONG numero, WORD* quantidade)
{
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero);
  return sessao_.Atende("BuscaQuantidadeTitulosTesouraria", std::move(argumentos), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    lancamentoTitulos_ = REG_PONTEIRO_PS{mesAno, numero};
    // The rows are read here just to be counted, and only the key is remembered.
    // BuscaRegistrosTitulosTesouraria reads them again, so its rows may differ from this count if
    // the store changed in between. The count stops at 65535.
    const std::size_t total =
        ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeTitulosDoLancamento(mesAno, numero).size();
    *quantidade = static_cast<WORD>(std::min<std::size_t>(total, 0xFFFF));
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaRegistrosTitulosTesouraria(WORD quantidade, tagREG_RECPAGPS* titulos)
{
  std::string argumentos = ArgumentosChamada("quantidade", quantidade);
  return sessao_.Atende("BuscaRegistrosTitulosTesouraria", std::move(argumentos), [&]() -> HRESULT {
    if (!lancamentoTitulos_)
      return E_UNEXPECTED;  // no count before
    if (quantidade > 0 && titulos == nullptr)
      return E_POINTER;
    std::vector<tagREG_RECPAGPS> lidos =
        ArmazemRecPag(sessao_.Db(), sessao_.Empresa())
            .LeTitulosDoLancamento(lancamentoTitulos_->mesAno, lancamentoTitulos_->numero);
    CopiaParaBuffer(std::span(lidos), std::span(titulos, quantidade));
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto)
{
  // Cleared before the call is served, so that no early return leaves an old pointer in the
  // caller's variable.
  Anula(texto);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "origem", origem);
  return sessao_.Atende("BuscaContas", std::move(argumentos), [&]() -> HRESULT {
    if (texto == nullptr)
      return E_POINTER;
    if (!OrigemDeContas(origem))
      return E_INVALIDARG;
    // Titles and the other owners apart: a report reads both by turns.
    const bool deTitulo = origem == ORIGEM_PAGAR || origem == ORIGEM_RECEBER;
    // No classification is not yet an answer. A title of the current selection is known to exist,
    // so its text is simply empty; for the rest, ExisteDono decides between an empty text with
    // S_OK and S_FALSE. The store is asked last, only when neither of the other tests settles it.
    const std::optional<std::string> contas =
        (deTitulo ? contasDosTitulos_ : contasLidas_).Le(sessao_, origem, mesAno, numero);
    // Something without a classification has an empty one.
    if (!contas && !(deTitulo && baixasDaSelecao_.Selecionado(sessao_, {mesAno, numero})) &&
        !ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).ExisteDono(origem, mesAno, numero))
      return S_FALSE;
    *texto = NovoBstr(contas.value_or(std::string()));
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaDestaque(BLOCO_LISTA<tagREG_DESTAQUEPS>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaDestaque", ArgumentosChamada(), [&]() -> HRESULT {
    std::vector<tagREG_DESTAQUEPS> destaques = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeDestaques();
    return EntregaLista(destaques, bloco);
  });
}

HRESULT ServidorRecPag::BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaValores", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    if (bloco == nullptr)
      return E_POINTER;
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    // A missing title answers S_FALSE, while a title without stored values answers with a default
    // block, so the caller can tell the two apart.
    if (!dados.LeTitulo(mesAno, numero))
      return S_FALSE;
    return EntregaValores(dados.LeValores(DonoValores::Titulo, mesAno, numero).value_or(ValoresGuardados{}), bloco);
  });
}

HRESULT ServidorRecPag::GravaArquivo(LONG zero, BSTR nome, VARIANT bytes)
{
  return sessao_.Atende("GravaArquivo", ArgumentosChamada("zero", zero), [&]() -> HRESULT {
    const std::string nomeArquivo = TextoCp1252(nome);
    // A bare file name: no folder, so nothing lands outside the reports.
    if (nomeArquivo.empty() || nomeArquivo.find_first_of("\\/:") != std::string::npos)
      return E_INVALIDARG;
    // The type must be exactly an array of bytes: one passed by reference (VT_BYREF) is refused as
    // well.
    if (bytes.vt != (VT_ARRAY | VT_UI1) || bytes.parray == nullptr)
      return DISP_E_TYPEMISMATCH;
    void* dados = nullptr;
    if (const HRESULT hr = SafeArrayAccessData(bytes.parray, &dados); FAILED(hr))
      return hr;
    // A view into the locked array, not a copy: it holds only until SafeArrayUnaccessData, so the
    // content must be written before that call.
    const std::string_view conteudo(static_cast<const char*>(dados), bytes.parray->rgsabound[0].cElements);
    const bool gravado = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).AcrescentaArquivo(nomeArquivo, conteudo);
    SafeArrayUnaccessData(bytes.parray);
    return gravado ? S_OK : E_FAIL;
  });
}

HRESULT ServidorRecPag::GetOcorrencia_1(WORD mesAno, LONG numero, BSTR tipo, BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("GetOcorrencia_1", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    // Only the low byte of the first character is kept as the type. A null or empty text gives no
    // type at all, which is not the same as type zero.
    const std::optional<BYTE> tipoOcorrencia =
        tipo != nullptr && SysStringLen(tipo) > 0 ? std::optional<BYTE>(static_cast<BYTE>(tipo[0])) : std::nullopt;
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    // Looked for once per object: a store without the table keeps no texts.
    if (!textosOcorrencias_)
      textosOcorrencias_ = dados.TemTextosOcorrencias();
    std::vector<tagREG_OCORRENCIA_1_PS> ocorrencias =
        dados.LeOcorrencias(mesAno, numero, tipoOcorrencia, *textosOcorrencias_);
    return EntregaLista(ocorrencias, bloco);
  });
}

HRESULT ServidorRecPag::BuscaRegistrosRetencoes(WORD mesAno, LONG numero, LONG origem,
                                                BLOCO_LISTA<tagREG_RECPAGPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "origem", origem);
  return sessao_.Atende("BuscaRegistrosRetencoes", std::move(argumentos), [&]() -> HRESULT {
    // Narrower than OrigemDeContas: ORIGEM_BAIXA_RECEBER, for one, passes there and is refused
    // here.
    if (origem != ORIGEM_LANCAMENTO && origem != ORIGEM_PAGAR && origem != ORIGEM_RECEBER)
      return E_INVALIDARG;
    std::vector<tagREG_RECPAGPS> impostos =
        ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeRetencoes(origem, mesAno, numero);
    return EntregaLista(impostos, bloco);
  });
}

// Answers from prorrogacoes_, which GravaProrrogacao fills in this same object, without reading
// the store. The text argument is ignored, and valor only reaches the argument text.
HRESULT ServidorRecPag::BuscaProrrogacoes(WORD mesAno, LONG numero, BSTR /*texto*/, LONG valor,
                                          BLOCO_LISTA<tagREG_OCORRENCIA_PS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "valor", valor);
  return sessao_.Atende("BuscaProrrogacoes", std::move(argumentos), [&]() -> HRESULT {
    // A null output counts as nothing to deliver and succeeds, unlike in BuscaValores, which
    // answers E_POINTER.
    if (bloco == nullptr)
      return S_OK;
    std::vector<tagREG_OCORRENCIA_PS> lista;
    for (const Prorrogacao& prorrogacao : prorrogacoes_) {
      if (prorrogacao.mesAno != mesAno || prorrogacao.numero != numero)
        continue;
      // The stored record has an empty description slot, and each call gives its copy a fresh
      // string, so the caller never shares one with prorrogacoes_. An empty description is handed
      // out as a null string.
      lista.push_back(prorrogacao.ocorrencia);
      lista.back().descricao.Guarda(
          prorrogacao.descricao.empty()
              ? nullptr
              : SysAllocStringLen(prorrogacao.descricao.data(), static_cast<UINT>(prorrogacao.descricao.size())));
    }
    // On success the strings leave with the block and belong to the caller; on failure nobody else
    // holds them, so they are freed here.
    const HRESULT hr = EntregaBloco(std::span<const tagREG_OCORRENCIA_PS>(lista), bloco);
    if (FAILED(hr))
      for (tagREG_OCORRENCIA_PS& ocorrencia : lista)
        ocorrencia.descricao.Libera();
    return hr;
  });
}

HRESULT ServidorRecPag::GravaProrrogacao(WORD mesAno, LONG numero, tagREG_OCORRENCIA_PS ocorrencia, LONG* saida)
{
  return sessao_.Atende("GravaProrrogacao", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    // The text is copied out by its stored length, since the caller's string need not outlive this
    // call; characters after an embedded null are kept too.
    const BSTR texto = ocorrencia.descricao.Resolve();
    std::u16string descricao = texto != nullptr ? std::u16string(texto, SysStringLen(texto)) : std::u16string();
    // Emptied before the record is stored, so that prorrogacoes_ never holds a pointer to the
    // caller's string.
    ocorrencia.descricao = BstrSlot{};
    prorrogacoes_.push_back({mesAno, numero, ocorrencia, std::move(descricao)});
    // Counts what is held for this key with the new record included: the third one for a title
    // answers 3. A caller that does not want the count may pass null.
    if (saida != nullptr)
      *saida = static_cast<LONG>(std::count_if(prorrogacoes_.begin(), prorrogacoes_.end(), [&](const Prorrogacao& p) {
        return p.mesAno == mesAno && p.numero == numero;
      }));
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaPosicaoFinanceira(REG_FILTRO_FINANCEIRO filtro, REG_POSICAO_FINANCEIRA* posicao)
{
  const WORD codigo = filtro.codigo;
  std::string argumentos =
      ArgumentosChamada("codigo", codigo, "dataInicial", filtro.dataInicial, "dataFinal", filtro.dataFinal);
  return sessao_.Atende("BuscaPosicaoFinanceira", std::move(argumentos), [&]() -> HRESULT {
    if (posicao == nullptr)
      return E_POINTER;
    // A zero date leaves that end unchecked, so the order is tested only when both are given: a
    // first date of 0 passes with any last date.
    if (filtro.dataInicial != 0 && filtro.dataFinal != 0 && filtro.dataInicial > filtro.dataFinal)
      return E_INVALIDARG;  // a period that ends before it starts
    *posicao = posicoes_.Posicao(sessao_, filtro);
    // The position is computed and written before the result is chosen, so a zero code still fills
    // the output and only the result sets it apart.
    return codigo == 0 ? S_FALSE : S_OK;
  });
}
