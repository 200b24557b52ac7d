// Test support: small in-process servers registered in the class-factory
// table, each counting the objects alive and recording what it was asked.
//
//   EstadoSessao estado;
//   ClasseRegistrada classe(CLSID_QVSessao, FabricaDe<SessaoFalsa>(estado));
#pragma once

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "com/IUnknown.h"
#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVSessao.h"
#include "win32/CodePage.h"

// IUnknown for an object of one interface, with the live count of its state.
template <class Interface, IID iid, class Estado>
class ObjetoFalso : public ObjetoCom<ObjetoFalso<Interface, iid, Estado>, Interface> {
 public:
  explicit ObjetoFalso(Estado& estado) : m_estado(estado) { ++m_estado.vivos; }
  virtual ~ObjetoFalso() { --m_estado.vivos; }

  static const IID& IidInterface()
  {
    static constexpr IID identificador = iid;
    return identificador;
  }

 protected:
  Estado& m_estado;
};

// The factory of objects of type T over a shared state.
template <class T, class Estado>
FabricaObjeto FabricaDe(Estado& estado)
{
  return [&estado](IUnknown* externo, REFIID iid, void** objeto) -> HRESULT {
    *objeto = nullptr;
    if (externo != nullptr)
      return CLASS_E_NOAGGREGATION;
    auto* novo = new T(estado);
    const HRESULT resultado = novo->QueryInterface(iid, objeto);
    novo->Release();
    return resultado;
  };
}

// A server with no methods of its own, answering one interface.
struct EstadoSimples {
  std::atomic<LONG> vivos{0};
};
template <IID iid>
using ServidorSimples = ObjetoFalso<IUnknown, iid, EstadoSimples>;

// The plan of accounts: slot 4 answers the scripted results in turn, then 0.
struct EstadoPlano {
  std::atomic<LONG> vivos{0};
  std::vector<HRESULT> respostas;
  std::vector<LONG> contasLidas;
  std::vector<_RegContaPS*> registros;
};
class PlanoFalso final : public ObjetoFalso<IQVPQ_Plano, IID_IQVPQ_Plano, EstadoPlano> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Le(LONG conta, _RegContaPS* registro) override
  {
    const std::size_t chamada = m_estado.contasLidas.size();
    m_estado.contasLidas.push_back(conta);
    m_estado.registros.push_back(registro);
    return chamada < m_estado.respostas.size() ? m_estado.respostas[chamada] : S_OK;
  }
};

// The session-functions server: records each call.
struct EstadoSessao {
  std::atomic<LONG> vivos{0};
  HRESULT respostaInicializa = S_OK;
  HRESULT respostaOperacao = S_OK;
  std::vector<std::string> empresas;
  std::vector<std::vector<LONG>> argumentosTexto;  // slot 7: the five numbers
  std::vector<std::string> buffersTexto;            // slot 7: the 80 bytes as passed
  std::vector<std::vector<BYTE>> registros;         // slots 14 and 15
  std::vector<std::vector<LONG>> valoresEx;         // slot 15
};
class SessaoFalsa final : public ObjetoFalso<IQVSessao, IID_IQVSessao, EstadoSessao> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa) override
  {
    m_estado.empresas.push_back(Utf16ParaCp1252(empresa == nullptr ? u"" : empresa));
    return m_estado.respostaInicializa;
  }
  HRESULT OperacaoTexto(LONG numero, LONG valor1, LONG valor2, LONG valor3, LONG tamanhoTexto, char* texto) override
  {
    m_estado.argumentosTexto.push_back({numero, valor1, valor2, valor3, tamanhoTexto});
    m_estado.buffersTexto.emplace_back(texto, static_cast<std::size_t>(tamanhoTexto));
    return m_estado.respostaOperacao;
  }
  HRESULT OperacaoRegistro(REG_OPERACAO_SESSAO registro) override
  {
    m_estado.registros.emplace_back(registro.bytes, registro.bytes + sizeof registro.bytes);
    return m_estado.respostaOperacao;
  }
  HRESULT OperacaoRegistroEx(REG_OPERACAO_SESSAO registro, LONG valor1, LONG valor2) override
  {
    m_estado.registros.emplace_back(registro.bytes, registro.bytes + sizeof registro.bytes);
    m_estado.valoresEx.push_back({valor1, valor2});
    return m_estado.respostaOperacao;
  }
};
