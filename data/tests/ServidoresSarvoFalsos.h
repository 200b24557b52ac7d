// Test support: fakes of the master-data servers of CDadosSarvo. Every fake
// of one class shares an EstadoSarvo: its live count, the initialisation and
// further calls it received (with the session they carried) and the answers
// to give them, in turn (then 0).
//
//   EstadoSarvo estado;
//   estado.respostasInicializa = {RPC_E_SERVIDOR_INDISPONIVEL, S_OK};
//   ClasseRegistrada classe(CLSID_QVPortador, FabricaDe<PortadorFalso>(estado));
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "framework/tests/ServidoresFalsos.h"
#include "servers/Clsids.h"
#include "servers/IQVContasBancarias.h"
#include "servers/IQVDocumento.h"
#include "servers/IQVHistoricos.h"
#include "servers/IQVIntegracao.h"
#include "servers/IQVMesContabil.h"
#include "servers/IQVModulo.h"
#include "servers/IQVPQ_Plano.h"
#include "servers/IQVPQ_Usuario.h"
#include "servers/IQVPortador.h"
#include "servers/IQVTipoCobranca.h"
#include "servers/IQVVeiculo.h"
#include "servers/IQVVencimento.h"
#include "servers/IQVYH_Filial.h"
#include "servers/RegistrosPlano.h"
#include "servers/RegistrosSessao.h"
#include "win32/CodePage.h"

// One call as the server saw it. `forma` tells how the session came: 'B'
// automation string, 'T' plain text, 'R' REG_INICIALIZA_PS (with `tipo`),
// 'S' the 38-byte record, 'M' the module code only, '-' no arguments.
struct ChamadaSarvo {
  char forma = 0;
  std::string empresa;
  WORD usuario = 0;
  LONG sessao = 0;
  char tipo = 0;
  std::vector<BYTE> registro;  // the record as passed, for 'R' and 'S'
};

struct EstadoSarvo {
  std::atomic<LONG> vivos{0};
  std::vector<HRESULT> respostasInicializa;
  std::vector<HRESULT> respostasComplemento;
  std::vector<ChamadaSarvo> inicializacoes;
  std::vector<ChamadaSarvo> complementos;
  REG_EMPRESA_FILIAL empresa{};  // what the branch server's BuscaEmpresa answers

  HRESULT Inicializa(ChamadaSarvo chamada) { return Anota(inicializacoes, respostasInicializa, std::move(chamada)); }
  HRESULT Complementa(ChamadaSarvo chamada) { return Anota(complementos, respostasComplemento, std::move(chamada)); }

  static ChamadaSarvo Automacao(BSTR empresa, WORD usuario, LONG sessao)
  {
    return {'B', Utf16ParaCp1252(empresa == nullptr ? u"" : empresa), usuario, sessao, 0, {}};
  }
  static ChamadaSarvo Plano(const REG_INICIALIZA_PS& sessao)
  {
    const auto* bytes = reinterpret_cast<const BYTE*>(&sessao);
    return {'R', sessao.empresa, sessao.usuario, sessao.sessao, sessao.tipo, {bytes, bytes + sizeof sessao}};
  }
  static ChamadaSarvo Sessao(const REG_SESSAO_PS& sessao)
  {
    const auto* bytes = reinterpret_cast<const BYTE*>(&sessao);
    return {'S', sessao.empresa, sessao.usuario, sessao.sessao, 0, {bytes, bytes + sizeof sessao}};
  }

 private:
  static HRESULT Anota(std::vector<ChamadaSarvo>& chamadas, const std::vector<HRESULT>& respostas,
                       ChamadaSarvo chamada)
  {
    const std::size_t indice = chamadas.size();
    chamadas.push_back(std::move(chamada));
    return indice < respostas.size() ? respostas[indice] : S_OK;
  }
};

class BancoFalso final : public ObjetoFalso<IQVContasBancarias, IID_IQVContasBancarias, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_INICIALIZA_PS sessao) override { return m_estado.Inicializa(EstadoSarvo::Plano(sessao)); }
  HRESULT Grava(WORD, LONG*, _REG_BANCO_ps*) override { return E_NOTIMPL; }
  HRESULT Le(WORD, _REG_BANCO_ps*) override { return E_NOTIMPL; }
  HRESULT LeOpcao(WORD, LONG, _REG_BANCO_ps*) override { return E_NOTIMPL; }
};

class DocumentoFalso final : public ObjetoFalso<IQVDocumento, IID_IQVDocumento, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_SESSAO_PS sessao) override { return m_estado.Inicializa(EstadoSarvo::Sessao(sessao)); }
  HRESULT Le(DWORD, tagREG_CADDOCPS*, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>**) override { return E_NOTIMPL; }
};

class TipoCobrancaFalso final : public ObjetoFalso<IQVTipoCobranca, IID_IQVTipoCobranca, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT BuscaQuantidade(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistros(BSTR, LONG, _REG_DOCUMENTOPS*) override { return E_NOTIMPL; }
  HRESULT Le(WORD, _REG_DOCUMENTOPS*) override { return E_NOTIMPL; }
};

class FilialFalsa final : public ObjetoFalso<IQVYH_Filial, IID_IQVYH_Filial, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT BuscaEmpresa(REG_EMPRESA_FILIAL* empresa) override
  {
    *empresa = m_estado.empresa;
    return S_OK;
  }
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT BuscaQuantidadeFiliais(LONG*) override { return E_NOTIMPL; }
  HRESULT Le(WORD, REG_FILIAL*) override { return E_NOTIMPL; }
  HRESULT BuscaNomeEmpresa(WORD, BSTR*, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaPeriodo(REG_PERIODO_FILIAL*) override { return E_NOTIMPL; }
  HRESULT Consulta(LONG, WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaTextoFilial(WORD, REG_TEXTO_FILIAL*) override { return E_NOTIMPL; }
};

class HistoricoFalso final : public ObjetoFalso<IQVHistoricos, IID_IHistoricos, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(LONG, REG_HISTORICO*) override { return E_NOTIMPL; }
};

// Both plans: the kind of the session record tells them apart.
class PlanoSarvoFalso final : public ObjetoFalso<IQVPQ_Plano, IID_IQVPQ_Plano, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_INICIALIZA_PS sessao) override
  {
    m_tipo = sessao.tipo;
    return m_estado.Inicializa(EstadoSarvo::Plano(sessao));
  }
  HRESULT Le(LONG, _RegContaPS*) override { return E_NOTIMPL; }
  HRESULT Configura(LONG valor1, LONG valor2) override
  {
    return m_estado.Complementa({'-', {}, static_cast<WORD>(valor1), valor2, m_tipo, {}});
  }

 private:
  char m_tipo = 0;
};

class ModuloFalso final : public ObjetoFalso<IQVModulo, IID_IQVModulo, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR modulo) override
  {
    return m_estado.Inicializa({'M', Utf16ParaCp1252(modulo == nullptr ? u"" : modulo), 0, 0, 0, {}});
  }
};

class PortadorFalso final : public ObjetoFalso<IQVPortador, IID_IQVPortador, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT BuscaRegistros(LONG, REG_PORTADOR*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidade(LONG*) override { return E_NOTIMPL; }
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(WORD, REG_PORTADOR*) override { return E_NOTIMPL; }
};

class UsuarioFalso final : public ObjetoFalso<IQVPQ_Usuario, IID_IQVPQ_Usuario, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_SESSAO_PS sessao) override { return m_estado.Inicializa(EstadoSarvo::Sessao(sessao)); }
  HRESULT BuscaUsuario(WORD, REG_USUARIO*) override { return E_NOTIMPL; }
  HRESULT BuscaFiliaisAtivas(WORD, FILIAIS_ATIVAS*) override { return E_NOTIMPL; }
  HRESULT VerificaPermissao(REG_PERMISSAO_USUARIO, LONG, LONG*) override { return E_NOTIMPL; }
};

class VencimentoFalso final : public ObjetoFalso<IQVVencimento, IID_IQVVencimento, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(WORD, tagREG_VENCIMENTOPS*) override { return E_NOTIMPL; }
};

class MesFalso final : public ObjetoFalso<IQVMesContabil, IID_IQVMesContabil, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT VerificaMes(LONG*) override { return E_NOTIMPL; }
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Prepara() override { return m_estado.Complementa({'-', {}, 0, 0, 0, {}}); }
};

class IntegracaoFalsa final : public ObjetoFalso<IQVIntegracao, IID_IQVIntegracao, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT InicializaIntegracao(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Complementa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT LeGrade(WORD, _REG_HEADER_GRADE_ps*, LONG, WORD*, _REG_GRADE_CONTABILIZACAO_ps*) override
  {
    return E_NOTIMPL;
  }
};

class VeiculoFalso final : public ObjetoFalso<IQVVeiculo, IID_IQVVeiculo, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa({'T', empresa == nullptr ? "" : empresa, usuario, sessao, 0, {}});
  }
  HRESULT Le(WORD, REG_VEICULO*) override { return E_NOTIMPL; }
};
