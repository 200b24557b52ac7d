// Test support: fakes of the servers the report base reads, registered in
// the class-factory table. All fakes of one class share an EstadoRelatorio:
// the objects created and alive, the initialisations with their answers (in
// turn, then 0) and the number of each read.
//
//   EstadoRelatorio estado;
//   estado.portadores = {Portador(3, "Banco Três")};
//   ClasseRegistrada classe(CLSID_QVPortador, FabricaDe<PortadorRelatorioFalso>(estado));
#pragma once

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "framework/tests/ServidoresFalsos.h"
#include "mfc/CString.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/DocumentoSemServicos.h"
#include "servers/interfaces/FilialSemServicos.h"
#include "servers/interfaces/IQVCategoria.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/PortadorSemServicos.h"
#include "servers/interfaces/TipoCobrancaSemServicos.h"
#include "servers/interfaces/UsuarioSemServicos.h"

// Fakes hold a reference to this state, so it has to outlive them. Only the two object counters
// are atomic; the maps and inicializacoes need calls that do not overlap.
struct EstadoRelatorio {
  std::atomic<LONG> vivos{0};
  std::atomic<LONG> criados{0};
  // One HRESULT per initialisation, in call order across all objects sharing the state. With
  // {E_FAIL}, the first object fails and the second one succeeds.
  std::vector<HRESULT> respostasInicializa;
  LONG inicializacoes = 0;
  std::map<std::string, LONG> leituras;  // per method name

  std::vector<REG_PORTADOR> portadores;
  REG_PERIODO_FILIAL periodo{};
  std::map<LONG, std::string> nomes;  // what the single-record reads answer, by code
  std::map<std::string, std::map<WORD, std::string>> listas;  // what list reads answer, by kind

  HRESULT Inicializa()
  {
    // The counter moves even when the answer is a failure, so inicializacoes tells attempts and
    // not successes.
    const std::size_t indice = static_cast<std::size_t>(inicializacoes++);
    return indice < respostasInicializa.size() ? respostasInicializa[indice] : S_OK;
  }
  // Counts a read; true when `codigo` has a name (the text goes to `destino`).
  template <std::size_t Tamanho>
  bool Le(const char* metodo, LONG codigo, char (&destino)[Tamanho])
  {
    // Counted before the lookup, so a code without a name is a read as well.
    ++leituras[metodo];
    const auto achado = nomes.find(codigo);
    if (achado == nomes.end())
      return false;
    // Writes at most Tamanho - 1 bytes and never touches the last one. A name that fills the field
    // is therefore terminated only if the caller passed a zeroed record.
    std::strncpy(destino, achado->second.c_str(), Tamanho - 1);
    return true;
  }
};

inline REG_PORTADOR Portador(WORD codigo, const char* nome)
{
  // Zeroed first, so the name stays terminated even when it is cut to the field's size.
  REG_PORTADOR portador{};
  std::strncpy(portador.nome, nome, sizeof portador.nome - 1);
  portador.codigo = codigo;
  return portador;
}

// IUnknown of a fake that also counts its creations.
template <class Interface, IID iid>
class FalsoRelatorio : public ObjetoFalso<Interface, iid, EstadoRelatorio> {
 public:
  explicit FalsoRelatorio(EstadoRelatorio& estado) : ObjetoFalso<Interface, iid, EstadoRelatorio>(estado)
  {
    // Nothing here lowers this count, so a test can tell one object reused from several created in
    // turn.
    ++estado.criados;
  }
};

class PortadorRelatorioFalso final : public FalsoRelatorio<PortadorSemServicos, IID_IQVPortador> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT BuscaRegistros(LONG quantidade, REG_PORTADOR* registros) override
  {
    ++m_estado.leituras["BuscaRegistros"];
    // Copies the smaller of the requested and the available number; a negative request copies
    // nothing, and the test for it comes before the cast to unsigned.
    for (LONG i = 0; i < quantidade && static_cast<std::size_t>(i) < m_estado.portadores.size(); ++i)
      registros[i] = m_estado.portadores[static_cast<std::size_t>(i)];
    return S_OK;
  }
  HRESULT BuscaQuantidade(LONG* quantidade) override
  {
    ++m_estado.leituras["BuscaQuantidade"];
    *quantidade = static_cast<LONG>(m_estado.portadores.size());
    return S_OK;
  }
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
};

class FilialRelatorioFalsa final : public FalsoRelatorio<FilialSemServicos, IID_IQVYH_Filial> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  HRESULT Le(WORD filial, REG_FILIAL* registro) override
  {
    // Set before the lookup, so the code is filled in even when the answer is S_FALSE.
    registro->codigo = filial;
    return m_estado.Le("Le", filial, registro->nome) ? S_OK : S_FALSE;
  }
  HRESULT BuscaPeriodo(REG_PERIODO_FILIAL* periodo) override
  {
    ++m_estado.leituras["BuscaPeriodo"];
    *periodo = m_estado.periodo;
    return S_OK;
  }
};

class HistoricoRelatorioFalso final : public FalsoRelatorio<IQVHistoricos, IID_IHistoricos> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  HRESULT Le(LONG historico, REG_HISTORICO* registro) override
  {
    // The text of an entry goes to the modelo field, taken from the same nomes map that serves the
    // other single-record reads.
    return m_estado.Le("Le", historico, registro->modelo) ? S_OK : S_FALSE;
  }
};

class PlanoRelatorioFalso final : public FalsoRelatorio<IQVPQ_Plano, IID_IQVPQ_Plano> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(REG_INICIALIZA_PS) override { return m_estado.Inicializa(); }
  HRESULT Le(LONG conta, _RegContaPS* registro) override
  {
    registro->numero = conta;
    return m_estado.Le("Le", conta, registro->nome) ? S_OK : S_FALSE;
  }
};

class CategoriaRelatorioFalsa final : public FalsoRelatorio<IQVCategoria, IID_IQVCategoria> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  // Allocates the record itself and passes it to the caller, who has to free it. On a miss the
  // record is freed here, the quantity becomes 0 and the caller's pointer is not written.
  HRESULT BuscaCodigo(LONG, LONG codigo, LONG* quantidade, REG_CATEGORIA** registro) override
  {
    // Cleared right after allocation because Le leaves the last byte of the name alone and task
    // memory holds leftovers.
    auto* novo = static_cast<REG_CATEGORIA*>(CoTaskMemAlloc(sizeof(REG_CATEGORIA)));
    *novo = REG_CATEGORIA{};
    if (!m_estado.Le("BuscaCodigo", codigo, novo->nome)) {
      CoTaskMemFree(novo);
      *quantidade = 0;
      return S_FALSE;
    }
    novo->codigo = static_cast<WORD>(codigo);
    *quantidade = 1;
    *registro = novo;
    return S_OK;
  }
  HRESULT Inicializa(REG_INICIALIZA_CATEGORIA) override { return m_estado.Inicializa(); }
};

class UsuarioRelatorioFalso final : public FalsoRelatorio<UsuarioSemServicos, IID_IQVPQ_Usuario> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(REG_SESSAO_PS) override { return m_estado.Inicializa(); }
  HRESULT BuscaFiliaisAtivas(WORD, FILIAIS_ATIVAS* filiais) override
  {
    ++m_estado.leituras["BuscaFiliaisAtivas"];
    // Marks the entry at index 2 and sets valor; the other entries keep what the caller had in
    // them.
    filiais->valor = 1;
    filiais->ativa[2] = 1;
    return S_OK;
  }
};

// Collection kinds ("2") and payment forms ("3") from `listas`, the code in
// the first 16 bits of each record.
class TipoCobrancaRelatorioFalso final : public FalsoRelatorio<TipoCobrancaSemServicos, IID_IQVTipoCobranca> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(BSTR, WORD, LONG) override { return m_estado.Inicializa(); }
  HRESULT BuscaQuantidade(BSTR tipo, LONG* quantidade) override
  {
    // The kind is part of the counter key, giving "BuscaQuantidade2" and "BuscaQuantidade3", so a
    // test can check the two lists separately.
    ++m_estado.leituras["BuscaQuantidade" + Tipo(tipo)];
    *quantidade = static_cast<LONG>(m_estado.listas[Tipo(tipo)].size());
    return S_OK;
  }
  HRESULT BuscaRegistros(BSTR tipo, LONG quantidade, _REG_DOCUMENTOPS* registros) override
  {
    ++m_estado.leituras["BuscaRegistros" + Tipo(tipo)];
    LONG i = 0;
    // The map yields the codes in ascending order, and the loop ends at the caller's count even
    // when more entries exist. An unknown kind gives an empty list.
    for (const auto& [codigo, nome] : m_estado.listas[Tipo(tipo)]) {
      if (i == quantidade)
        break;
      // Only the code and the name are written; the rest of the record, with the last byte of the
      // name, stays as the caller prepared it.
      std::memcpy(&registros[i], &codigo, sizeof codigo);
      std::strncpy(registros[i].nome, nome.c_str(), sizeof registros[i].nome - 1);
      ++i;
    }
    return S_OK;
  }

 private:
  static std::string Tipo(BSTR tipo) { return CString(tipo).Texto(); }
};

// Document kinds from `listas["D"]`, handed over as a task-memory block.
class DocumentoRelatorioFalso final : public FalsoRelatorio<DocumentoSemServicos, IID_IQVDocumento> {
 public:
  using FalsoRelatorio::FalsoRelatorio;
  HRESULT Inicializa(REG_SESSAO_PS) override { return m_estado.Inicializa(); }
  HRESULT BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>** bloco) override
  {
    ++m_estado.leituras["BuscaLista"];
    const std::map<WORD, std::string>& documentos = m_estado.listas["D"];
    // Header and items are allocated apart and both pass to the caller, who frees them separately.
    auto* novo = static_cast<BLOCO_LISTA<tagREG_CADDOCPS>*>(CoTaskMemAlloc(sizeof(BLOCO_LISTA<tagREG_CADDOCPS>)));
    auto* itens = static_cast<tagREG_CADDOCPS*>(CoTaskMemAlloc(documentos.size() * sizeof(tagREG_CADDOCPS)));
    std::size_t i = 0;
    for (const auto& [codigo, nome] : documentos) {
      // Clearing comes before the two copies, since it would wipe the code and also supplies the
      // terminator of a name that fills its field.
      itens[i] = tagREG_CADDOCPS{};
      std::memcpy(&itens[i], &codigo, sizeof codigo);
      std::strncpy(itens[i].nome, nome.c_str(), sizeof itens[i].nome - 1);
      ++i;
    }
    *novo = BLOCO_LISTA<tagREG_CADDOCPS>{};
    novo->quantidade = static_cast<WORD>(documentos.size());
    novo->itens.Guarda(itens);
    *bloco = novo;
    return S_OK;
  }
};
