/*
 * Works out, per bank account, the effect of a list of settlements on today's balance. Inicializa
 * sets the context and SetListaBaixas the input; GeraPrevia then creates a posting per account,
 * fills in the opening balances from the treasury server and adds up the settlements, and
 * GetListaPrevia hands out a copy. The steps share the map of postings, keyed by account, and each
 * updates a posting by copying it out, changing it and putting it back. The order matters: the
 * balance query needs the account list built first, and the sums need the opening balances.
 */
#include "ui/titles/CPrevia.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "com/BstrPtr.h"
#include "framework/CInterfacePtr.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"
#include "framework/ValoresTitulo.h"
#include "mfc/AfxMensagem.h"
#include "mfc/CWaitCursor.h"
#include "pelmora/QVTrataErro.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr char AGENDADA = 'S';

// Sums of the postings' fields, taken by value: the record is packed.
CY Mais(CY a, CY b) { return a + b; }
CY Menos(CY a, CY b) { return a - b; }

// Cuts the text to leave room for a terminator and zeroes the rest: 30 characters into a 24-byte
// field keep 23 and one zero. Zeroing the tail leaves no old bytes in the record.
template <std::size_t N>
void CopiaTexto(char (&destino)[N], std::string_view origem)
{
  const std::size_t tamanho = std::min(origem.size(), N - 1);
  std::memcpy(destino, origem.data(), tamanho);
  std::memset(destino + tamanho, 0, N - tamanho);
}

}  // namespace

void CPrevia::Inicializa(const char* empresa, unsigned short usuario, LONG sessao, unsigned short tipoOperacao)
{
  // Cut to the stored length before comparing; otherwise a company name longer than the field
  // would differ from its own stored form and drop the settlements on each call.
  char nova[sizeof m_empresa] = {};
  CopiaTexto(nova, empresa != nullptr ? empresa : "");
  if (std::strcmp(nova, m_empresa) != 0 || usuario != m_usuario || sessao != m_sessao || tipoOperacao != m_tipoOperacao) {
    m_baixas.clear();
    m_lancamentos.Esvazia();
  }
  std::memcpy(m_empresa, nova, sizeof m_empresa);
  m_usuario = usuario;
  m_sessao = sessao;
  m_tipoOperacao = tipoOperacao;
  m_bancos.Inicializa(m_empresa, m_usuario, m_sessao, "C");
}

void CPrevia::SetListaBaixas(unsigned short quantidade, const tagREG_BAIXAPS* baixas)
{
  if (!m_baixas.empty()) {
    m_baixas.clear();
    m_lancamentos.Esvazia();
  }
  // The settlements are copied, so the caller's array need not outlive the call. A null array
  // leaves the list empty whatever the quantity says.
  if (baixas != nullptr) m_baixas.assign(baixas, baixas + quantidade);
}

HRESULT CPrevia::GeraPrevia(int)
{
  CWaitCursor espera;
  // MontaContas skips accounts already in the map, so postings left from an earlier run would keep
  // their old sums and be added to again.
  m_lancamentos.Esvazia();
  CString listaContas;
  HRESULT resultado = MontaContas(listaContas);
  // Today as the system sees it: the machine-wide date shift counts.
  const WORD hoje = GetDataAtualComoNumero(FALSE);
  if (SUCCEEDED(resultado)) resultado = BuscaSaldos(hoje, listaContas);
  if (FAILED(resultado)) {
    // The accounts may already have postings with no balance when a later step fails; they are
    // dropped so that none is shown.
    m_lancamentos.Esvazia();
    return resultado;
  }
  SomaBaixas(hoje);
  return S_OK;
}

HRESULT CPrevia::MontaContas(CString& listaContas)
{
  for (const tagREG_BAIXAPS& baixa : m_baixas) {
    const WORD conta = baixa.banco;
    if (m_lancamentos.Busca(conta) != nullptr) continue;
    _REG_BANCO_ps banco{};
    const HRESULT lida = m_bancos.Le(conta, &banco);
    if (lida != S_OK) {
      char texto[80];
      std::snprintf(texto, sizeof texto, "Não foi possível ler a conta bancária %u.", static_cast<unsigned>(conta));
      AfxMessageBox(texto, MB_ICONEXCLAMATION);
      // Anything but S_OK counts as unread here, so a success code such as S_FALSE becomes E_FAIL;
      // returned as it is, it would pass the caller's FAILED test.
      return FAILED(lida) ? lida : E_FAIL;
    }
    REG_PREVIA lancamento{};
    lancamento.conta = conta;
    CopiaTexto(lancamento.numeroConta, TextoDoCampo(banco.numeroConta));
    CopiaTexto(lancamento.nomeBanco, TextoDoCampo(banco.nome));
    lancamento.limiteEspecial.int64 = banco.valor8.int64;
    m_lancamentos.Poe(conta, lancamento);
    // Large enough for any account: a WORD has at most five digits, plus the newline and the
    // terminator.
    char linha[16];
    std::snprintf(linha, sizeof linha, "%u\n", static_cast<unsigned>(conta));
    listaContas += linha;
  }
  return S_OK;
}

HRESULT CPrevia::BuscaSaldos(WORD hoje, const CString& listaContas)
{
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> tesouraria;
  HRESULT resultado = tesouraria.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado)) {
    QVTrataErro2(resultado, ERRO_CRIACAO_TESOURARIA, SEVERIDADE, m_empresa, FONTE, __LINE__, __DATE__);
    return resultado;
  }
  const BstrPtr empresa(ConverteParaBSTR(m_empresa));
  resultado = tesouraria->Inicializa(empresa.get(), m_usuario, m_sessao);
  if (FAILED(resultado)) {
    QVTrataErro2(resultado, ERRO_INICIALIZACAO_TESOURARIA, SEVERIDADE, m_empresa, FONTE, __LINE__, __DATE__);
    return resultado;
  }
  // One slot per account in the list, since both come from the same postings; the server is told
  // this size.
  const auto quantidade = static_cast<LONG>(m_lancamentos.Quantidade());
  std::vector<REG_SALDO_CONTA> saldos(static_cast<std::size_t>(quantidade));
  const BstrPtr contas(ConverteParaBSTR(static_cast<const char*>(listaContas)));
  resultado = tesouraria->BuscaSaldo(hoje, contas.get(), quantidade, saldos.empty() ? nullptr : saldos.data());
  if (FAILED(resultado)) {
    QVTrataErro2(resultado, ERRO_BUSCA_SALDO, SEVERIDADE, m_empresa, FONTE, __LINE__, __DATE__);
    return resultado;
  }
  for (const REG_SALDO_CONTA& saldo : saldos) {
    REG_PREVIA lancamento{};
    // Starts from the existing posting to keep the account number, bank name and limit that
    // MontaContas stored.
    if (const REG_PREVIA* existente = m_lancamentos.Busca(saldo.conta)) lancamento = *existente;
    lancamento.conta = saldo.conta;
    lancamento.saldoInicial.int64 = saldo.saldo.int64;
    m_lancamentos.Poe(saldo.conta, lancamento);
  }
  return S_OK;
}

// Adds each settlement's net value to its account. With an opening balance of 1000, payments of
// 200 and 50 give balances of 800 and then 750; as receipts they give 1200 and 1250. The balance
// is recomputed from the opening one and the running sum each time, so nothing is counted twice.
void CPrevia::SomaBaixas(WORD hoje)
{
  const char tipo = m_tipoOperacao == OPERACAO_PAGAMENTO ? 'P' : 'R';
  for (const tagREG_BAIXAPS& baixa : m_baixas) {
    const WORD conta = baixa.banco;
    REG_PREVIA lancamento{};
    if (const REG_PREVIA* existente = m_lancamentos.Busca(conta)) lancamento = *existente;
    ++lancamento.quantidadeBaixas;
    const CY liquido = CalculaValorLiquidoBaixa(baixa, tipo);
    // Both conditions are needed to count as future: a scheduled settlement dated today, or a
    // later one not marked as scheduled, enters the balance.
    if (baixa.agendada == AGENDADA && baixa.dataBaixa > hoje) {
      lancamento.agendadoFuturo.int64 = Mais(lancamento.agendadoFuturo, liquido).int64;
    } else {
      lancamento.valorBaixas.int64 = Mais(lancamento.valorBaixas, liquido).int64;
      lancamento.saldoAtual.int64 = (m_tipoOperacao == OPERACAO_RECEBIMENTO ? Mais(lancamento.saldoInicial, lancamento.valorBaixas)
                                                                             : Menos(lancamento.saldoInicial, lancamento.valorBaixas))
                                        .int64;
    }
    m_lancamentos.Poe(conta, lancamento);
  }
}

void CPrevia::GetListaPrevia(unsigned short& quantidade, REG_PREVIA*& lancamentos) const
{
  quantidade = 0;
  lancamentos = nullptr;
  if (m_lancamentos.Vazio()) return;
  lancamentos = new REG_PREVIA[m_lancamentos.Quantidade()];
  // The quantity doubles as the write index, which is why it is zeroed at the top.
  m_lancamentos.ParaCada([&](WORD, const REG_PREVIA& lancamento) { lancamentos[quantidade++] = lancamento; });
}
