// Test support: fakes of the receivables/payables, treasury and portfolio
// servers for the base's charges, account lines and group numbers. They
// share an EstadoRelatorio (reads counted per method name) and an
// EstadoRecPag with what they answer.
//
//   EstadoRelatorio contagem;
//   EstadoRecPag dados;
//   dados.contas[{MES_ANO, 12}] = texto;          // BuscaContas of a title
//   ClasseRegistrada classe(CLSID_QVZR_RecPag, FabricaRecPag(contagem, dados));
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Handles.h"
#include "com/MemoriaTarefa.h"
#include "mfc/CString.h"
#include "reportserver/core/tests/ServidoresRelatorioFalsos.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/interfaces/RecPagSemServicos.h"
#include "servers/interfaces/TesourariaSemServicos.h"

// One issued-document group: its number and its titles (month/year, number).
struct GrupoFalso {
  LONG numero = 0;
  std::vector<std::pair<WORD, LONG>> titulos;
};

// Holds the answers that the fakes look up at the moment of each call, so a test may change them
// after registering a class. The fakes keep a reference to it, so it has to outlive both them and
// the factories. The filter is the one field that flows the other way, from the code under test to
// the test.
struct EstadoRecPag {
  std::map<LONG, REG_DADOS_COBRANCA> cobrancas;                // by collection key
  std::map<std::pair<WORD, LONG>, std::string> contas;         // classification texts by key
  std::map<LONG, std::vector<GrupoFalso>> grupos;              // by kind
  std::map<WORD, REG_CARTEIRA_COBRANCA> carteiras;
  std::vector<tagREG_RECPAGPS> titulosDoLancamento;  // the titles any entry settled
  std::map<LONG, std::string> complementos;         // entry and title complements by number
  LONGLONG valorProprio = 0;                         // what slot 61 answers
  REG_FILTRO_RECPAGPS filtro{};                      // the last filter set
  std::vector<tagREG_ADIANTAMENTO_TESPS> baixasAdiantamento;  // of any entry
  std::map<LONG, tagREG_BAIXAPS> baixas;             // by settlement number
  std::map<LONG, tagREG_RECPAGPS> titulos;           // by title number; others all zero
};

// Adds the second shared state to the counting fake and holds the one lookup that both the
// receivables and the treasury fakes answer with.
template <class Base, IID iid>
class ComDados : public FalsoRelatorio<Base, iid> {
 public:
  ComDados(EstadoRelatorio& estado, EstadoRecPag& dados) : FalsoRelatorio<Base, iid>(estado), m_dados(dados) {}

 protected:
  // A miss returns S_FALSE and leaves the output as the caller had it. A hit allocates a new BSTR,
  // which the caller has to free.
  HRESULT Contas(WORD mesAno, LONG numero, BSTR* texto)
  {
    // The base depends on the template parameters, so its member is found only through this->.
    ++this->m_estado.leituras["BuscaContas"];
    const auto achado = m_dados.contas.find({mesAno, numero});
    if (achado == m_dados.contas.end())
      return S_FALSE;
    *texto = CString(std::string_view(achado->second)).AllocSysString();
    return S_OK;
  }
  EstadoRecPag& m_dados;
};

class RecPagRelatorioFalso final : public ComDados<RecPagSemServicos, IID_IQVZR_RecPag> {
 public:
  using ComDados::ComDados;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  HRESULT BuscaDadosCobranca(LONG chave, REG_DADOS_COBRANCA* dados) override
  {
    ++m_estado.leituras["BuscaDadosCobranca"];
    const auto achado = m_dados.cobrancas.find(chave);
    if (achado == m_dados.cobrancas.end())
      return S_FALSE;
    *dados = achado->second;
    return S_OK;
  }
  HRESULT BuscaContas(WORD mesAno, LONG numero, LONG, BSTR* texto) override { return Contas(mesAno, numero, texto); }
  // Keeps just the last filter and counts no read; a test checks the call through the stored
  // value.
  HRESULT SetFiltro(REG_FILTRO_RECPAGPS filtro) override
  {
    m_dados.filtro = filtro;
    return S_OK;
  }
  HRESULT BuscaSaldoAdiantamentos(LONG, WORD, LONG, CY* saldo, LONG) override
  {
    ++m_estado.leituras["BuscaSaldoAdiantamentos"];
    // The raw CY unit is a ten-thousandth, so an answer of 12.50 is set as 125000.
    saldo->int64 = m_dados.valorProprio;
    return S_OK;
  }
  // First half of a pair: the caller sizes its array from this count and then passes it to
  // BuscaRegistrosTitulosTesouraria.
  HRESULT BuscaQuantidadeTitulosTesouraria(WORD, LONG, WORD* quantidade) override
  {
    ++m_estado.leituras["BuscaQuantidadeTitulosTesouraria"];
    *quantidade = static_cast<WORD>(m_dados.titulosDoLancamento.size());
    return S_OK;
  }
  HRESULT BuscaRegistrosTitulosTesouraria(WORD quantidade, tagREG_RECPAGPS* titulos) override
  {
    // Stops at the smaller of the caller's count and the titles at hand; array elements beyond
    // that are not written.
    for (WORD i = 0; i < quantidade && i < m_dados.titulosDoLancamento.size(); ++i)
      titulos[i] = m_dados.titulosDoLancamento[i];
    return S_OK;
  }
  // Succeeds for every number: an unlisted title comes back all zero and an unlisted complement as
  // an empty text, unlike BuscaBaixa, which reports a miss with S_FALSE.
  HRESULT BuscaTitulo(LONG numero, WORD, tagREG_RECPAGPS* titulo, BSTR* complemento) override
  {
    ++m_estado.leituras["BuscaTitulo"];
    const auto achado = m_dados.titulos.find(numero);
    *titulo = achado == m_dados.titulos.end() ? tagREG_RECPAGPS{} : achado->second;
    *complemento = CString(std::string_view(m_dados.complementos[numero])).AllocSysString();
    return S_OK;
  }
  HRESULT BuscaBaixa(WORD, LONG numero, tagREG_BAIXAPS* baixa) override
  {
    ++m_estado.leituras["BuscaBaixa"];
    const auto achada = m_dados.baixas.find(numero);
    if (achada == m_dados.baixas.end())
      return S_FALSE;
    *baixa = achada->second;
    return S_OK;
  }
  // Hands over the groups of one kind as a header and an item array, two separate task-memory
  // allocations that pass to the caller along with the text in each item. The filter is ignored. A
  // kind without groups gives a block with quantity 0.
  HRESULT BuscaDocumentosEmitidos(LONG tipo, REG_FILTRO_DOCUMENTOS, BLOCO_LISTA<tagREG_LISTAPS>** bloco) override
  {
    ++m_estado.leituras["BuscaDocumentosEmitidos"];
    const std::vector<GrupoFalso>& grupos = m_dados.grupos[tipo];
    auto* itens = static_cast<tagREG_LISTAPS*>(CoTaskMemAlloc(grupos.size() * sizeof(tagREG_LISTAPS)));
    for (std::size_t i = 0; i < grupos.size(); ++i) {
      // Task memory arrives uninitialised, so the record is cleared before single fields are
      // placed in it; bytes 8 to 11 stay zero.
      itens[i] = tagREG_LISTAPS{};
      // Identifiers count from 1 within the kind; GravaDocumentoEmitido subtracts 1 to find the
      // same group again.
      const auto identificador = static_cast<DWORD>(i + 1);
      const auto quantidade = static_cast<WORD>(grupos[i].titulos.size());
      // Identifier at byte 0, group number at 4, title count at 12, description at 14. The fields
      // are copied bytewise because an offset such as 14 is not aligned for a 32-bit value or a
      // pointer.
      std::memcpy(itens[i].bytes, &identificador, sizeof identificador);
      std::memcpy(itens[i].bytes + 4, &grupos[i].numero, sizeof grupos[i].numero);
      std::memcpy(itens[i].bytes + 12, &quantidade, sizeof quantidade);
      BstrSlot descricao{};
      descricao.Guarda(SysAllocString(u"grupo"));
      std::memcpy(itens[i].bytes + 14, &descricao, sizeof descricao);
    }
    auto* novo = static_cast<BLOCO_LISTA<tagREG_LISTAPS>*>(CoTaskMemAlloc(sizeof(BLOCO_LISTA<tagREG_LISTAPS>)));
    *novo = BLOCO_LISTA<tagREG_LISTAPS>{};
    novo->quantidade = static_cast<WORD>(grupos.size());
    novo->itens.Guarda(itens);
    *bloco = novo;
    // The later call for a group's titles passes an identifier but no kind, so the kind of this
    // listing is kept for it.
    m_tipo = tipo;
    return S_OK;
  }
  // Reads rather than stores: it fills the caller's two parallel arrays with the month/year and
  // number of each title. It depends on an earlier BuscaDocumentosEmitidos on the same object,
  // which set the kind.
  HRESULT GravaDocumentoEmitido(DWORD identificador, tagREG_LISTAPS*, WORD quantidade, WORD* chaves16,
                                LONG* chaves32) override
  {
    ++m_estado.leituras["GravaDocumentoEmitido"];
    // Identifier 2 picks element 1. An identifier past the list throws std::out_of_range, and so
    // does 0, because the unsigned subtraction wraps to the largest DWORD.
    const GrupoFalso& grupo = m_dados.grupos[m_tipo].at(identificador - 1);
    for (WORD i = 0; i < quantidade && i < grupo.titulos.size(); ++i) {
      chaves16[i] = grupo.titulos[i].first;
      chaves32[i] = grupo.titulos[i].second;
    }
    return S_OK;
  }

 private:
  // Belongs to the object and not to the shared state, so two objects can each work on a kind of
  // their own.
  LONG m_tipo = 0;
};

class TesourariaRelatorioFalsa final : public ComDados<TesourariaSemServicos, IID_IQVZR_Tesouraria> {
 public:
  using ComDados::ComDados;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  HRESULT BuscaContas(WORD mesAno, LONG numero, LONG, BSTR* texto) override { return Contas(mesAno, numero, texto); }
  HRESULT BuscaLancamento(LONG numero, WORD, tagREG_TESOURARIAPS* lancamento, BSTR* complemento) override
  {
    ++m_estado.leituras["BuscaLancamento"];
    *lancamento = tagREG_TESOURARIAPS{};
    lancamento->complemento = m_dados.complementos.count(numero) ? 1 : 0;
    *complemento = CString(std::string_view(m_dados.complementos[numero])).AllocSysString();
    return S_OK;
  }
  // Gives the same settlements whatever entry is asked for, and counts no read. Header and items
  // are separate allocations that the caller takes over.
  HRESULT BuscaBaixasAdiantamento(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) override
  {
    const std::vector<tagREG_ADIANTAMENTO_TESPS>& baixas = m_dados.baixasAdiantamento;
    // Room for at least one element is requested, so an empty list never asks for 0 bytes.
    auto* itens = static_cast<tagREG_ADIANTAMENTO_TESPS*>(
        CoTaskMemAlloc(std::max<std::size_t>(baixas.size(), 1) * sizeof(tagREG_ADIANTAMENTO_TESPS)));
    std::copy(baixas.begin(), baixas.end(), itens);
    auto* novo = static_cast<BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>*>(
        CoTaskMemAlloc(sizeof(BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>)));
    *novo = BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>{};
    novo->quantidade = static_cast<WORD>(baixas.size());
    novo->itens.Guarda(itens);
    *bloco = novo;
    return S_OK;
  }
};

class CarteiraRelatorioFalsa final : public ComDados<IQVZR_Cobranca, IID_IQVZR_Cobranca> {
 public:
  using ComDados::ComDados;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  // The base here is the bare interface, so each of its methods needs a body. Those without an
  // answer return E_NOTIMPL, which shows a caller that it reached something the fake does not
  // support.
  HRESULT BuscaQuantidade(WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistros(WORD, REG_CARTEIRA_COBRANCA*) override { return E_NOTIMPL; }
  HRESULT LeSigla(BSTR, LONG, WORD*, REG_CARTEIRA_COBRANCA*) override { return E_NOTIMPL; }
  HRESULT Le(WORD codigo, REG_CARTEIRA_COBRANCA* registro) override
  {
    // The counter key names the method alone, so reads through other fakes with an Le on the same
    // EstadoRelatorio add to the same number.
    ++m_estado.leituras["Le"];
    const auto achado = m_dados.carteiras.find(codigo);
    if (achado == m_dados.carteiras.end())
      return S_FALSE;
    *registro = achado->second;
    return S_OK;
  }
};

template <class T>
FabricaObjeto FabricaComDados(EstadoRelatorio& estado, EstadoRecPag& dados)
{
  // The lambda keeps references, so both states have to live as long as the factory is registered
  // and its objects exist.
  return [&estado, &dados](IUnknown* externo, REFIID iid, void** objeto) -> HRESULT {
    *objeto = nullptr;
    // The fakes have no outer object to delegate to, so aggregation is refused before anything is
    // created.
    if (externo != nullptr)
      return CLASS_E_NOAGGREGATION;
    // QueryInterface takes the caller's reference and Release drops the one from creation. When
    // the interface is not supported, that Release destroys the object and the output stays null.
    auto* novo = new T(estado, dados);
    const HRESULT resultado = novo->QueryInterface(iid, objeto);
    novo->Release();
    return resultado;
  };
}

// Payment forms by code from `nomes` of the state, one read counted per call.
class FormaPagamentoFalsa final : public FalsoRelatorio<TipoCobrancaSemServicos, IID_IQVTipoCobranca> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  HRESULT Le(WORD codigo, _REG_DOCUMENTOPS* registro) override
  {
    return m_estado.Le("Le", codigo, registro->nome) ? S_OK : S_FALSE;
  }
};
