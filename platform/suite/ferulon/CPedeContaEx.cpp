/*
 * Reads accounts of the plan chosen in Inicializa and offers those that pass Aceita, whether they
 * come by number, by typed text or in the query list. GetConta and the methods built on it start
 * from the base edit's position and read the full record again on each call. GetDadosCadastrais
 * and GetPlano go beyond the store, to the CFRT connection and to a COM server that the edit keeps
 * until Finaliza or the next Inicializa.
 */
#include "ferulon/CPedeContaEx.h"

#include <cstring>
#include <optional>

#include "com/Criacao.h"
#include "davrelio/CConexaoCFRTGrupo.h"
#include "davrelio/LeituraDoArmazem.h"
#include "servers/interfaces/Clsids.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/store/TextoCampo.h"

namespace {

ItemCadastro ItemConta(const _RegContaPS& conta)
{
  const CString chave(TextoDoCampo(conta.chave));
  const CString classificacao(TextoDoCampo(conta.classificacao));
  const CString nome(TextoDoCampo(conta.nome));
  // An account without key text is shown by its classification, so the field still has a code to
  // display.
  const CString codigo = chave.IsEmpty() ? classificacao : chave;
  return {conta.numero, codigo, nome, {codigo, nome, classificacao}};
}

}  // namespace

CPedeContaEx::CPedeContaEx() = default;

CPedeContaEx::~CPedeContaEx() = default;

bool CPedeContaEx::Inicializa(const char* empresa, WORD usuario, LONG sessao, char plano)
{
  // The kept server was initialised with the former session and plan; dropping it makes GetPlano
  // create one for the new values.
  m_servidorPlano.reset();
  m_plano = plano;
  return CBaseEditCadastro::Inicializa(empresa, usuario, sessao);
}

bool CPedeContaEx::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  // Also puts the edit back on the chart of accounts if it was on another plan.
  return Inicializa(empresa, usuario, sessao, PLANO_CONTABIL);
}

void CPedeContaEx::Finaliza() { m_servidorPlano.reset(); }

bool CPedeContaEx::Aceita(const _RegContaPS& conta) const
{
  bool caracteristica = m_caracteristica == 0;
  // One matching flag is enough: mask 68 has bits 2 and 6, so an 'S' in flags[2] or flags[6]
  // passes. A zero mask has already passed, and the loop does not run.
  for (int flag = 0; flag < QUANTIDADE_FLAGS_CONTA && !caracteristica; ++flag)
    caracteristica = (m_caracteristica & (1u << flag)) != 0 && conta.flags[flag] == 'S';
  if (!caracteristica) return false;
  // A list of type letters replaces the analytic-only rule, so m_exigirAnalitica counts only while
  // the list is empty.
  if (!m_tipos.empty()) return conta.tipo != 0 && m_tipos.find(static_cast<char>(conta.tipo)) != std::string::npos;
  return !m_exigirAnalitica || conta.tipo == CONTA_ANALITICA;
}

HRESULT CPedeContaEx::LeRegistro(LONG numero, _RegContaPS& conta) const
{
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<_RegContaPS> lida =
        ArmazemPlano(db, std::string(static_cast<const char*>(GetEmpresa())), m_plano).LeConta(numero);
    if (!lida) return S_FALSE;
    conta = *lida;
    return S_OK;
  });
}

HRESULT CPedeContaEx::LePorChave(LONG chave, ItemCadastro& item)
{
  _RegContaPS conta{};
  const HRESULT lida = LeRegistro(chave, conta);
  // A failed read is passed on as it is, apart from S_FALSE, which stands for an unknown or
  // refused account.
  if (lida != S_OK) return lida;
  if (!Aceita(conta)) return S_FALSE;
  item = ItemConta(conta);
  return S_OK;
}

HRESULT CPedeContaEx::LePorCodigo(const CString& codigo, ItemCadastro& item)
{
  CString texto = codigo;
  texto.TrimLeft();
  texto.TrimRight();
  // Blank text is refused before the store is opened.
  if (texto.IsEmpty()) return S_FALSE;
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<_RegContaPS> conta =
        ArmazemPlano(db, std::string(static_cast<const char*>(GetEmpresa())), m_plano).LeContaPorTexto(texto.Texto());
    if (!conta || !Aceita(*conta)) return S_FALSE;
    item = ItemConta(*conta);
    return S_OK;
  });
}

HRESULT CPedeContaEx::Lista(std::vector<ItemCadastro>& itens)
{
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    for (const _RegContaPS& conta : ArmazemPlano(db, std::string(static_cast<const char*>(GetEmpresa())), m_plano).LeContas())
      if (Aceita(conta)) itens.push_back(ItemConta(conta));
    return S_OK;
  });
}

void CPedeContaEx::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Código", 90, 0, 3);
  consulta.AdicionaColuna("Nome", 250, 0, 3);
  consulta.AdicionaColuna("Classificação", 120, 0, 3);
  consulta.SetTitulo(m_plano == PLANO_GERENCIAL ? "Contas gerenciais" : "Plano de contas");
  consulta.SetIDConsulta("PlanoContas");
}

_RegContaPS CPedeContaEx::GetConta()
{
  _RegContaPS conta{};
  LONG numero = 0;
  // Reads by number without Aceita, so a filter changed after the choice does not hide the chosen
  // account. A failed read yields the zeroed record.
  if (GetPosicao(numero) && LeRegistro(numero, conta) != S_OK) conta = _RegContaPS{};
  return conta;
}

CString CPedeContaEx::GetTipo()
{
  const _RegContaPS conta = GetConta();
  return conta.tipo == 0 ? CString() : CString(static_cast<char>(conta.tipo));
}

LONG CPedeContaEx::GetIndcon()
{
  LONG numero = 0;
  return GetPosicao(numero) ? numero : 0;
}

QVCFRT CPedeContaEx::GetDadosCadastrais()
{
  QVCFRT pessoa{};
  LONG numero = 0;
  // Only the chart of accounts is looked up here, with the account number as the key of the
  // connection's read.
  if (m_plano != PLANO_CONTABIL || !GetPosicao(numero) || numero <= 0) return pessoa;
  CConexaoCFRTGrupo conexao;
  conexao.Inicializa(GetEmpresa(), GetUsuario(), GetSessao());
  // Zeroed again so that nothing a failed read may have written reaches the caller.
  if (conexao.Le(numero, pessoa) != S_OK) pessoa = QVCFRT{};
  return pessoa;
}

std::vector<_RegContaPS> CPedeContaEx::GetArraySubordinadas()
{
  std::vector<_RegContaPS> subordinadas;
  const _RegContaPS superior = GetConta();
  // The final dot limits the match to true descendants: "1.1." takes "1.1.01" but neither "1.10"
  // nor "1.1" itself.
  const std::string prefixo = std::string(TextoDoCampo(superior.classificacao)) + ".";
  // A prefix shorter than two characters is the dot alone, meaning the chosen account has no
  // classification to search under.
  if (superior.numero == 0 || prefixo.size() < 2) return subordinadas;
  LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    for (const _RegContaPS& conta : ArmazemPlano(db, std::string(static_cast<const char*>(GetEmpresa())), m_plano).LeContas())
      if (std::string_view(TextoDoCampo(conta.classificacao)).starts_with(prefixo)) subordinadas.push_back(conta);
    return S_OK;
  });
  return subordinadas;
}

IQVPQ_Plano* CPedeContaEx::GetPlano()
{
  // Returns the server already made, or null while the edit is not initialised.
  if (m_servidorPlano != nullptr || !Inicializado()) return m_servidorPlano.get();
  IQVPQ_Plano* plano = nullptr;
  if (FAILED(CoCreateInstance(CLSID_QVPQ_Plano, nullptr, CLSCTX_ALL, IID_IQVPQ_Plano, reinterpret_cast<void**>(&plano))) ||
      plano == nullptr)
    return nullptr;
  // Owned from here on, so the early return below releases the server if its Inicializa fails.
  std::unique_ptr<IQVPQ_Plano, LiberaPlano> servidor(plano);
  REG_INICIALIZA_PS sessao{};
  // The record starts zeroed and the copy leaves out the last byte, so the company text stays
  // terminated even when cut.
  std::strncpy(sessao.empresa, GetEmpresa(), sizeof sessao.empresa - 1);
  sessao.usuario = GetUsuario();
  sessao.sessao = GetSessao();
  sessao.tipo = m_plano;
  if (FAILED(servidor->Inicializa(sessao))) return nullptr;
  // Stored only once initialised, so a failed attempt leaves the member null and the next call
  // tries again.
  m_servidorPlano = std::move(servidor);
  return m_servidorPlano.get();
}
