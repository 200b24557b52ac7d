// Test support: fakes of the master-data servers of CDadosSarvo. Every fake
// of one class shares an EstadoSarvo: its live count, the initialisation and
// further calls it received (with the session they carried) and the answers
// to give them, in turn (then 0).
//
// Reads are logged too (code, and the plan's kind), answered in turn from
// respostasLeitura (then 0), and fill the record's name with textos[code]
// (else "Nome <code>").
//
//   EstadoSarvo estado;
//   estado.respostasInicializa = {RPC_E_SERVIDOR_INDISPONIVEL, S_OK};
//   ClasseRegistrada classe(CLSID_QVPortador, FabricaDe<PortadorFalso>(estado));
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/tests/ServidoresFalsos.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/ContasBancariasSemServicos.h"
#include "servers/interfaces/DocumentoSemServicos.h"
#include "servers/EntregaBloco.h"
#include "servers/interfaces/FilialSemServicos.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVIntegracao.h"
#include "servers/interfaces/IQVModulo.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVPQ_Usuario.h"
#include "servers/interfaces/IQVVeiculo.h"
#include "servers/interfaces/IQVVencimento.h"
#include "servers/interfaces/MesContabilSemServicos.h"
#include "servers/interfaces/PortadorSemServicos.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosSessao.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "servers/store/TextoCampo.h"
#include "servers/interfaces/TipoCobrancaSemServicos.h"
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
  // The bytes are a copy owned by the log, so they stay readable after the server call returns.
  // The other forms leave this empty.
  std::vector<BYTE> registro;  // the record as passed, for 'R' and 'S'
};

// A read as the server saw it: the code and, for the plans, their kind.
struct LeituraSarvo {
  char tipo = 0;
  LONG codigo = 0;
  bool operator==(const LeituraSarvo&) const = default;
};

// The fakes reach this object through m_estado, so one test can script answers beforehand and
// inspect the logs afterwards. A call's position in its log picks its answer, so emptying a log
// between steps also starts its answers again from the first.
struct EstadoSarvo {
  std::atomic<LONG> vivos{0};
  std::vector<HRESULT> respostasInicializa;
  std::vector<HRESULT> respostasComplemento;
  std::vector<ChamadaSarvo> inicializacoes;
  std::vector<ChamadaSarvo> complementos;
  REG_EMPRESA_FILIAL empresa{};  // what the branch server's BuscaEmpresa answers
  std::vector<LeituraSarvo> leituras;
  std::vector<HRESULT> respostasLeitura;
  // Positive and negative keys are separate entries: the branch and plan fakes look under the
  // negated code for a second text, so textos[3] and textos[-3] can both be set.
  std::map<LONG, std::string> textos;
  std::vector<LONG> listaContas;       // the plan's account list
  FILIAIS_ATIVAS filiaisAtivas{};      // written by BuscaFiliaisAtivas whatever it answers
  REG_USUARIO usuario{};
  LONG permissao = 0;
  // Filled by VerificaPermissao beside its entry in leituras, which has room for the item but not
  // for the key.
  std::vector<std::pair<REG_PERMISSAO_USUARIO, LONG>> permissoes;  // key and item asked
  WORD consulta = 0;                   // the branch server's Consulta answer

  // The index is taken before the entry is added, so the first read gets respostasLeitura[0]. With
  // two answers set, the third read and later ones get S_OK. Reads of different kinds draw on the
  // same sequence, so answers must be listed in the order of the calls, whatever method makes
  // them.
  HRESULT Le(LONG codigo, char tipo = 0)
  {
    const std::size_t indice = leituras.size();
    leituras.push_back({tipo, codigo});
    return indice < respostasLeitura.size() ? respostasLeitura[indice] : S_OK;
  }
  // Uses find because the method is const and operator[] would add an empty entry for a code that
  // has none. With no entry for 7 the result is "Nome 7".
  std::string Texto(LONG codigo) const
  {
    const auto texto = textos.find(codigo);
    return texto != textos.end() ? texto->second : "Nome " + std::to_string(codigo);
  }

  // The two logs advance independently: a Complementa call never uses up an answer meant for
  // Inicializa.
  HRESULT Inicializa(ChamadaSarvo chamada) { return Anota(inicializacoes, respostasInicializa, std::move(chamada)); }
  HRESULT Complementa(ChamadaSarvo chamada) { return Anota(complementos, respostasComplemento, std::move(chamada)); }

  // A null BSTR stands for an empty string, so it is logged as empty text and can't be told apart
  // from one of length zero.
  static ChamadaSarvo Automacao(BSTR empresa, WORD usuario, LONG sessao)
  {
    return {'B', Utf16ParaCp1252(empresa == nullptr ? u"" : empresa), usuario, sessao, 0, {}};
  }
  // Keeps the session both as separate fields and as the raw bytes of the whole record, so a test
  // can check single values or the exact layout that arrived.
  static ChamadaSarvo Plano(const REG_INICIALIZA_PS& sessao)
  {
    const auto* bytes = reinterpret_cast<const BYTE*>(&sessao);
    return {'R', sessao.empresa, sessao.usuario, sessao.sessao, sessao.tipo, {bytes, bytes + sizeof sessao}};
  }
  // This record brings no kind, so tipo is logged as 0.
  static ChamadaSarvo Sessao(const REG_SESSAO_PS& sessao)
  {
    const auto* bytes = reinterpret_cast<const BYTE*>(&sessao);
    return {'S', sessao.empresa, sessao.usuario, sessao.sessao, 0, {bytes, bytes + sizeof sessao}};
  }

 private:
  // Logs the call before choosing the answer, so a call that is told to fail still appears in the
  // log. Past the end of the answers the result is S_OK.
  static HRESULT Anota(std::vector<ChamadaSarvo>& chamadas, const std::vector<HRESULT>& respostas,
                       ChamadaSarvo chamada)
  {
    const std::size_t indice = chamadas.size();
    chamadas.push_back(std::move(chamada));
    return indice < respostas.size() ? respostas[indice] : S_OK;
  }
};

class BancoFalso final : public ObjetoFalso<ContasBancariasSemServicos, IID_IQVContasBancarias, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_INICIALIZA_PS sessao) override { return m_estado.Inicializa(EstadoSarvo::Plano(sessao)); }
  // The record is filled before the answer is known, so a scripted failure still leaves data in
  // it. Account 7 without a text gives "Nome 7" and "BC7"; the number and agency are the same for
  // every account. The record pointer must not be null.
  HRESULT Le(WORD conta, _REG_BANCO_ps* registro) override
  {
    PoeTexto(registro->nome, m_estado.Texto(conta));
    PoeTexto(registro->codigo, "BC" + std::to_string(conta));
    PoeTexto(registro->numeroConta, "12345-6");
    PoeTexto(registro->agencia, "0001");
    return m_estado.Le(conta);
  }
};

// Document codes arrive as DWORD but are looked up and logged as LONG, so a code above 2147483647
// shows up negative: 4294967295 becomes -1. The last argument of Le is not recorded.
class DocumentoFalso final : public ObjetoFalso<DocumentoSemServicos, IID_IQVDocumento, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_SESSAO_PS sessao) override { return m_estado.Inicializa(EstadoSarvo::Sessao(sessao)); }
  HRESULT Le(DWORD documento, tagREG_CADDOCPS* registro, LONG) override
  {
    PoeTexto(registro->nome, m_estado.Texto(static_cast<LONG>(documento)));
    return m_estado.Le(static_cast<LONG>(documento));
  }
};

class TipoCobrancaFalso final : public ObjetoFalso<TipoCobrancaSemServicos, IID_IQVTipoCobranca, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(WORD tipo, _REG_DOCUMENTOPS* registro) override
  {
    PoeTexto(registro->nome, m_estado.Texto(tipo));
    return m_estado.Le(tipo);
  }
};

// Branch reads, company names and Consulta all go to one log. Only the sign separates a branch
// from its company, and Consulta logs its plain argument, so a test mixing them must rely on the
// order of calls.
class FilialFalsa final : public ObjetoFalso<FilialSemServicos, IID_IQVYH_Filial, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  // Neither logged nor scripted: it succeeds each time and doesn't use up an answer from
  // respostasLeitura.
  HRESULT BuscaEmpresa(REG_EMPRESA_FILIAL* empresa) override
  {
    *empresa = m_estado.empresa;
    return S_OK;
  }
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(WORD filial, REG_FILIAL* registro) override
  {
    PoeTexto(registro->nome, m_estado.Texto(filial));
    PoeTexto(registro->nomeAbreviado, "F" + std::to_string(filial));
    return m_estado.Le(filial);
  }
  // The company name of a branch: textos[-branch], else "Empresa <branch>".
  HRESULT BuscaNomeEmpresa(WORD filial, BSTR* nome, LONG) override
  {
    // Looks the key up itself because the fallback differs from that of Texto. Branch 2 uses key
    // -2; branch 0 has no separate negative, so it shares key 0 with Le.
    const auto texto = m_estado.textos.find(-LONG{filial});
    const std::string empresa = texto != m_estado.textos.end() ? texto->second : "Empresa " + std::to_string(filial);
    *nome = SysAllocString(Cp1252ParaUtf16(empresa).c_str());
    // The string has been handed over by now, so even a scripted failure leaves the caller a BSTR
    // to free.
    return m_estado.Le(-LONG{filial});
  }
  HRESULT Consulta(LONG valor, WORD* resposta) override
  {
    *resposta = m_estado.consulta;
    return m_estado.Le(valor);
  }
};

// Only the short text is written; the rest of the record stays as the caller passed it.
class HistoricoFalso final : public ObjetoFalso<IQVHistoricos, IID_IHistoricos, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(LONG historico, REG_HISTORICO* registro) override
  {
    PoeTexto(registro->textoCurto, m_estado.Texto(historico));
    return m_estado.Le(historico);
  }
};

// Both plans: the kind of the session record tells them apart.
class PlanoSarvoFalso final : public ObjetoFalso<IQVPQ_Plano, IID_IQVPQ_Plano, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_INICIALIZA_PS sessao) override
  {
    // Kept per object, not in the shared state, so two plans of different kinds can log side by
    // side. It is stored before the answer is chosen and so holds even if the initialisation is
    // told to fail.
    m_tipo = sessao.tipo;
    return m_estado.Inicializa(EstadoSarvo::Plano(sessao));
  }
  // Name and classification text: textos[code] (a management account's
  // under -code when given).
  HRESULT Le(LONG conta, _RegContaPS* registro) override
  {
    // Both conditions are needed. Management account 5 takes textos[-5] if present, otherwise
    // textos[5], otherwise "Nome 5". The record's number and the log keep the positive 5 in each
    // case.
    const bool gerencial = m_tipo == PLANO_GERENCIAL && m_estado.textos.count(-conta) != 0;
    const std::string texto = m_estado.Texto(gerencial ? -conta : conta);
    registro->numero = conta;
    PoeTexto(registro->nome, texto);
    PoeTexto(registro->classificacao, texto);
    return m_estado.Le(conta, m_tipo);
  }
  // Logged under kind 'L' with the mask as the code, which keeps it apart from account reads; the
  // text argument is ignored.
  HRESULT BuscaListaContas(LONG mascara, BSTR, BLOCO_LISTA<LONG>** bloco) override
  {
    const HRESULT resposta = m_estado.Le(mascara, 'L');
    // Compares with S_OK instead of using FAILED, so a success code such as S_FALSE also returns
    // early and leaves the caller's block pointer untouched.
    if (resposta != S_OK)
      return resposta;
    return EntregaBloco(std::span<const LONG>(m_estado.listaContas), bloco);
  }
  // The two values borrow the usuario and sessao fields of the log entry. The first is cut to 16
  // bits, so 70000 would be logged as 4464.
  HRESULT Configura(LONG valor1, LONG valor2) override
  {
    return m_estado.Complementa({'-', {}, static_cast<WORD>(valor1), valor2, m_tipo, {}});
  }

 private:
  // Stays 0 until Inicializa, so a read made earlier is logged with kind 0, like those of servers
  // that have no kind.
  char m_tipo = 0;
};

// The module code is logged in the empresa field, with the other fields at 0.
class ModuloFalso final : public ObjetoFalso<IQVModulo, IID_IQVModulo, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR modulo) override
  {
    return m_estado.Inicializa({'M', Utf16ParaCp1252(modulo == nullptr ? u"" : modulo), 0, 0, 0, {}});
  }
};

class PortadorFalso final : public ObjetoFalso<PortadorSemServicos, IID_IQVPortador, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(WORD portador, REG_PORTADOR* registro) override
  {
    PoeTexto(registro->sigla, "P" + std::to_string(portador));
    PoeTexto(registro->nome, m_estado.Texto(portador));
    return m_estado.Le(portador);
  }
};

// Three different reads share one answer list and are told apart by the kinds 'U', 'F' and 'P'.
class UsuarioFalso final : public ObjetoFalso<IQVPQ_Usuario, IID_IQVPQ_Usuario, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(REG_SESSAO_PS sessao) override { return m_estado.Inicializa(EstadoSarvo::Sessao(sessao)); }
  // Gives the same record whatever user is asked for; the code asked only shows in the log.
  HRESULT BuscaUsuario(WORD usuario, REG_USUARIO* registro) override
  {
    *registro = m_estado.usuario;
    return m_estado.Le(usuario, 'U');
  }
  HRESULT BuscaFiliaisAtivas(WORD usuario, FILIAIS_ATIVAS* filiais) override
  {
    *filiais = m_estado.filiaisAtivas;
    return m_estado.Le(usuario, 'F');
  }
  // The read log holds the item, not the user; the full key is in permissoes.
  HRESULT VerificaPermissao(REG_PERMISSAO_USUARIO chave, LONG item, LONG* resposta) override
  {
    m_estado.permissoes.emplace_back(chave, item);
    *resposta = m_estado.permissao;
    return m_estado.Le(item, 'P');
  }
};

class VencimentoFalso final : public ObjetoFalso<IQVVencimento, IID_IQVVencimento, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Le(WORD vencimento, tagREG_VENCIMENTOPS* registro) override
  {
    PoeTexto(registro->nome, m_estado.Texto(vencimento));
    return m_estado.Le(vencimento);
  }
};

class MesFalso final : public ObjetoFalso<MesContabilSemServicos, IID_IQVMesContabil, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  // Goes to the second log with form '-', so a test can count it apart from the initialisation.
  HRESULT Prepara() override { return m_estado.Complementa({'-', {}, 0, 0, 0, {}}); }
};

class IntegracaoFalsa final : public ObjetoFalso<IQVIntegracao, IID_IQVIntegracao, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  // Takes the same arguments as Inicializa but logs to complementos, so the two steps can be
  // checked and made to fail separately.
  HRESULT InicializaIntegracao(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Complementa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT LeGrade(WORD grade, _REG_HEADER_GRADE_ps* cabecalho, LONG maximoLinhas, WORD* linhas,
                  _REG_GRADE_CONTABILIZACAO_ps* buffer) override
  {
    // Refused arguments return before anything is logged, so such a call leaves no trace in
    // leituras and uses up no answer. The header pointer is not tested and must be valid.
    if (maximoLinhas != 50 || linhas == nullptr || buffer == nullptr)
      return E_INVALIDARG;
    *linhas = 0;
    // Reports zero lines, so the buffer is required but never written.
    PoeTexto(cabecalho->nome, m_estado.Texto(grade));
    return m_estado.Le(grade);
  }
};

class VeiculoFalso final : public ObjetoFalso<IQVVeiculo, IID_IQVVeiculo, EstadoSarvo> {
 public:
  using ObjetoFalso::ObjetoFalso;
  // The company comes as plain char text, so it is logged without code page conversion; null
  // becomes empty.
  HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa({'T', empresa == nullptr ? "" : empresa, usuario, sessao, 0, {}});
  }
  HRESULT Le(WORD veiculo, REG_VEICULO* registro) override
  {
    PoeTexto(registro->identificacao, m_estado.Texto(veiculo));
    return m_estado.Le(veiculo);
  }
};
