#include "servers/recpag/UsosCreditoLidosAdiante.h"

#include <algorithm>
#include <utility>

#include "servers/ArgumentosServidor.h"
#include "servers/recpag/TabelasOperacoes.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/LeituraDoPedido.h"

std::vector<LONG> UsosCreditoLidosAdiante::SelecionaCreditos(const SessaoServidor& sessao, LONG pessoa,
                                                             WORD dataInicial, WORD dataFinal)
{
  std::vector<LONG> chaves;
  if (!TemTabelasOperacoes(sessao.Db()))
    return chaves;
  LeDoCliente(sessao, pessoa, sessao.Versao());
  std::vector<std::pair<WORD, LONG>> doPeriodo;
  for (const auto& [chave, credito] : creditos_)
    if ((dataInicial == 0 || credito.data >= dataInicial) && (dataFinal == 0 || credito.data <= dataFinal))
      doPeriodo.emplace_back(credito.data, chave);
  std::sort(doPeriodo.begin(), doPeriodo.end());
  for (const auto& [data, chave] : doPeriodo)
    chaves.push_back(chave);
  return chaves;
}

const UsosCreditoLidosAdiante::CreditoGuardado* UsosCreditoLidosAdiante::Credito(LONG chave) const
{
  const auto achado = creditos_.find(chave);
  return achado != creditos_.end() ? &achado->second : nullptr;
}

const std::vector<REG_USO_CREDITO>* UsosCreditoLidosAdiante::Le(const SessaoServidor& sessao, LONG credito)
{
  if (Atual(sessao))
    if (const auto achado = creditos_.find(credito); achado != creditos_.end()) {
      if (!baixasLidas_)
        LeBaixas(sessao);
      return &achado->second.usos;
    }
  if (!TemTabelasOperacoes(sessao.Db()))
    return nullptr;
  // The version before any read: a commit during the reads is seen at the next call.
  const SessaoServidor::VersaoDados agora = sessao.Versao();
  Consulta dono(sessao.Db(), "SELECT pessoa FROM credito WHERE empresa = ? AND chave = ?", sessao.Empresa(), credito);
  if (!dono.Proxima())
    return nullptr;
  LeDoCliente(sessao, static_cast<LONG>(dono.Inteiro(0)), agora);
  LeBaixas(sessao);
  const auto achado = creditos_.find(credito);
  return achado != creditos_.end() ? &achado->second.usos : nullptr;
}

void UsosCreditoLidosAdiante::LeDoCliente(const SessaoServidor& sessao, LONG pessoa,
                                          const SessaoServidor::VersaoDados& agora)
{
  // Another customer: a read held for the same version stays.
  if (versao_ != agora)
    Esvazia();
  // Every credit of the customer, with no row of uses when it has none.
  Consulta linhas(sessao.Db(),
                  "SELECT c.chave, c.data, c.valor, c.imagem, u.ordem IS NOT NULL, u.valor, u.imagem"
                  " FROM credito c LEFT JOIN uso_credito u ON u.empresa = c.empresa AND u.chave = c.chave"
                  " WHERE c.empresa = ?1 AND c.pessoa = ?2"
                  " ORDER BY +c.chave, u.ordem",  // through the customer's index, sorted after
                  sessao.Empresa(), pessoa);
  std::map<LONG, CreditoGuardado> creditos;
  while (linhas.Proxima()) {
    const auto [lido, primeiraLinha] = creditos.try_emplace(static_cast<LONG>(linhas.Inteiro(0)));
    CreditoGuardado& credito = lido->second;
    if (primeiraLinha) {
      credito.data = static_cast<WORD>(linhas.Inteiro(1));
      credito.saldo = linhas.Inteiro(2);
      credito.registro = RegistroSemTextos<REG_CREDITO_PS>(linhas.Vista(3));
    }
    if (linhas.Inteiro(4) != 0) {
      credito.saldo -= linhas.Inteiro(5);
      credito.usos.push_back(RegistroSemTextos<REG_USO_CREDITO>(linhas.Vista(6)));
    }
  }
  creditos_ = std::move(creditos);
  baixasLidas_ = false;
  versao_ = agora;
}

void UsosCreditoLidosAdiante::LeBaixas(const SessaoServidor& sessao)
{
  std::vector<REG_USO_CREDITO> todos;
  for (const auto& [chave, credito] : creditos_)
    todos.insert(todos.end(), credito.usos.begin(), credito.usos.end());
  baixas_.Le(sessao.Db(), sessao.Empresa(), todos);
  baixasLidas_ = true;
  // Each credit is asked its uses, each use its settlement and title: when
  // those checks outnumber what holding a read costs, it is held at once.
  // Inside a request's snapshot the checks cost nothing and a held read
  // confirms none of them: it is held for calls after it.
  if (LeituraDoPedido::Numero() == 0 && creditos_.size() + 2 * todos.size() > LeituraRetida::CONFERENCIAS_QUE_PAGAM)
    retida_.Retem();
}

std::optional<HRESULT> UsosCreditoLidosAdiante::Baixa(const SessaoServidor& sessao, WORD mesAno, LONG numeroBaixa,
                                                      tagREG_BAIXAPS* baixa)
{
  const std::optional<BaixasDosUsosCredito::BaixaGuardada>* const lida = baixas_.Baixa({mesAno, numeroBaixa});
  if (baixa == nullptr || lida == nullptr || !Atual(sessao))
    return std::nullopt;
  if (!*lida)
    return S_FALSE;
  *baixa = RegistroDe<tagREG_BAIXAPS>((*lida)->imagem, (*lida)->textos);
  return S_OK;
}

std::optional<HRESULT> UsosCreditoLidosAdiante::Titulo(const SessaoServidor& sessao, LONG numero, WORD mesAno,
                                                       tagREG_RECPAGPS* titulo, BSTR* complemento)
{
  const std::optional<BaixasDosUsosCredito::TituloGuardado>* const lido = baixas_.Titulo({mesAno, numero});
  if (titulo == nullptr || lido == nullptr || !Atual(sessao))
    return std::nullopt;
  if (!*lido)
    return S_FALSE;
  *titulo = RegistroDe<tagREG_RECPAGPS>((*lido)->imagem);
  if (complemento != nullptr)
    *complemento = NovoBstr((*lido)->complemento);
  return S_OK;
}

bool UsosCreditoLidosAdiante::Atual(const SessaoServidor& sessao)
{
  if (!versao_)
    return false;
  if (retida_.Inalterada(sessao))
    return true;
  // Marked before the full check, so a commit between them is seen next time.
  std::optional<LeituraRetida::MarcaDados> marca = retida_.Marca(sessao);
  if (sessao.Versao() != versao_) {
    Esvazia();
    return false;
  }
  retida_.Confirma(sessao, std::move(marca));
  if (LeituraDoPedido::Numero() == 0 && ++conferidas_ == LeituraRetida::CONFERENCIAS_QUE_PAGAM)
    retida_.Retem();
  return true;
}

void UsosCreditoLidosAdiante::Esvazia()
{
  retida_.Solta();
  conferidas_ = 0;
  versao_.reset();
  creditos_.clear();
  baixas_.Esvazia();
  baixasLidas_ = false;
}
