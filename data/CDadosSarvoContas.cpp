// CDadosSarvo: accounts of both plans, bank accounts and their texts, the
// account lists and the relationship check.
#include "data/CDadosSarvo.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "com/BstrPtr.h"
#include "data/BlocosServidor.h"
#include "framework/ConverteParaBSTR.h"
#include "mfc/CStringArray.h"

namespace {

// Mask and texts of the plan server's account lists.
constexpr LONG MASCARA_BANCOS = 3;
constexpr char SELECAO_LISTA[] = "AS";

// The list mask of a kind letter; 0 for an unknown letter.
LONG MascaraDoTipo(char tipo)
{
  // Upper and lower case give the same mask. The 0 for other letters is what lets
  // ListaContasPorTipo stop before it asks the server.
  switch (tipo) {
    case 'B': case 'b': return 3;
    case 'C': case 'c': return 0x44;
    case 'F': case 'f': return 0x88;
    case 'R': case 'r': return 0x20;
    case 'T': case 't': return 0x10;
    default: return 0;
  }
}

bool CampoVazio(const char* campo) { return campo[0] == '\0'; }

// The accounting plan's account list of `mascara`, fetched under the retry
// rule; each caller reports a failure its own way.
HRESULT BuscaListaDoPlano(CDadosSarvo& dados, LONG mascara, BlocoListaPtr<LONG>& lista)
{
  const BstrPtr selecao(ConverteParaBSTR(SELECAO_LISTA));
  BLOCO_LISTA<LONG>* bloco = nullptr;
  // The getter is called inside the repeated step, so each attempt also tries again to bring the
  // server up. selecao is built outside and serves all the attempts.
  const HRESULT resultado = RepeteChamada([&] {
    IQVPQ_Plano* const servidor = dados.GetServidorPlanoContabil();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->BuscaListaContas(mascara, selecao.get(), &bloco);
  });
  // Ownership of the block passes to lista whatever the result, so callers may return early
  // without freeing anything.
  lista.reset(bloco);
  return resultado;
}

// Reads the record of every account number in `lista` with
// `le(numero, registro)`. A failed read ends the list unless errors are
// shown (the reader reports it then and the rest are still read); the
// caller's array and count are set only when the list is read.
template <class Registro, class Le>
HRESULT LeContasDaLista(const BlocoListaPtr<LONG>& lista, bool mostraErro, std::unique_ptr<Registro[]>& contas,
                        WORD& quantidade, Le&& le)
{
  // An empty list is a success: the caller's array stays null and its count 0, because both
  // callers clear them first.
  if (!lista || lista->quantidade < 1)
    return S_OK;
  const WORD total = lista->quantidade;
  const LONG* const numeros = lista->itens.Resolve();
  auto lidas = std::make_unique<Registro[]>(total);
  for (WORD i = 0; i < total && numeros != nullptr; ++i) {
    const HRESULT leitura = le(numeros[i], lidas[i]);
    // Only failures count here. S_FALSE, as for account number 0, leaves a cleared record at its
    // position, so the array keeps the length and order of the list.
    if (FAILED(leitura) && !mostraErro)
      return leitura;
  }
  quantidade = total;
  contas = std::move(lidas);
  return S_OK;
}

}  // namespace

HRESULT CDadosSarvo::LeContaContabil(LONG conta, _RegContaPS* registro)
{
  // Errors 246590 and 259837 tell the two plans apart in the reports, since both readers use class
  // 1.
  return LeComCache(m_caches.contasContabeis, conta, registro, 246590, 1, __LINE__, [&](_RegContaPS& lido) {
    IQVPQ_Plano* const servidor = GetServidorPlanoContabil();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(conta, &lido);
  });
}

HRESULT CDadosSarvo::LeContaGerencial(LONG conta, _RegContaPS* registro)
{
  // Has its own cache although the record type is that of the accounting plan: the same number can
  // exist in both plans and must not answer for the other.
  return LeComCache(m_caches.contasGerenciais, conta, registro, 259837, 1, __LINE__, [&](_RegContaPS& lido) {
    IQVPQ_Plano* const servidor = GetServidorPlanoGerencial();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(conta, &lido);
  });
}

HRESULT CDadosSarvo::LeContaBancaria(WORD conta, _REG_BANCO_ps* registro)
{
  return LeComCache(m_caches.contasBancarias, conta, registro, 246603, 1, __LINE__, [&](_REG_BANCO_ps& lido) {
    IQVContasBancarias* const servidor = GetServidorBanco();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(conta, &lido);
  });
}

HRESULT CDadosSarvo::GetDescricaoContaBancaria(WORD conta, CString& descricao, DWORD opcoes)
{
  descricao.Empty();
  _REG_BANCO_ps banco{};
  // S_OK also means that the record is now in the cache, which DescricaoContabilBanco relies on
  // further down.
  if (const HRESULT resultado = LeContaBancaria(conta, &banco); resultado != S_OK)
    return resultado;
  const CString nome = TextoRegistro(banco.nome);
  const CString contabil = TextoRegistro(banco.descricao);
  const bool usaNome = (opcoes & (DESCRICAO_BANCO_NOME | DESCRICAO_BANCO_CODIGO_NOME | DESCRICAO_BANCO_CONTA_AGENCIA)) != 0 &&
                       !nome.IsEmpty();
  const bool usaContabil = (opcoes & DESCRICAO_BANCO_CONTABIL) != 0 && !contabil.IsEmpty();
  // With opcoes 0 no text was asked for, so the accounting description is the answer. The same
  // happens for opcoes 1 when the account has no name.
  if (!usaNome && !usaContabil)
    return DescricaoContabilBanco(conta, descricao);
  // The bits are tested from lowest to highest and each one overwrites the text before it. With
  // opcoes 3 and a name present, the name is set first and then replaced by "code  name".
  if (opcoes & DESCRICAO_BANCO_NOME)
    descricao = nome;
  if (opcoes & DESCRICAO_BANCO_CODIGO_NOME)
    descricao.Format("%s  %s", static_cast<const char*>(TextoRegistro(banco.codigo)), static_cast<const char*>(nome));
  if (opcoes & DESCRICAO_BANCO_CONTA_AGENCIA)
    descricao.Format("C/C:%s - %s - Ag.:%s", static_cast<const char*>(TextoRegistro(banco.numeroConta)),
                     static_cast<const char*>(nome), static_cast<const char*>(TextoRegistro(banco.agencia)));
  if (opcoes & DESCRICAO_BANCO_CONTABIL)
    descricao = contabil;
  return S_OK;
}

// The bank account's accounting description, taken the first time from the
// accounting-plan account of the same number and kept with the cached record.
HRESULT CDadosSarvo::DescricaoContabilBanco(WORD conta, CString& descricao)
{
  _REG_BANCO_ps banco{};
  // The account must already be cached. On a miss banco would stay blank, and the SetAt below
  // would store a record holding nothing but the description.
  m_caches.contasBancarias.Lookup(conta, banco);
  if (!CampoVazio(banco.descricao)) {
    descricao = TextoRegistro(banco.descricao);
    return S_OK;
  }
  _RegContaPS contabil{};
  if (const HRESULT resultado = LeContaContabil(conta, &contabil); resultado != S_OK)
    return resultado;
  // Copies the whole width of descricao, so contabil.nome must have at least that many bytes.
  std::memcpy(banco.descricao, contabil.nome, sizeof banco.descricao);
  // Storing the completed record lets the next call return at the test above. If the plan's name
  // is empty, that test fails again, but LeContaContabil then answers from its own cache.
  m_caches.contasBancarias.SetAt(conta, banco);
  descricao = TextoRegistro(banco.descricao);
  return S_OK;
}

HRESULT CDadosSarvo::ListaContasBancarias(WORD* quantidade, std::unique_ptr<_REG_BANCO_ps[]>* contas)
{
  *quantidade = 0;
  contas->reset();
  BlocoListaPtr<LONG> lista;
  const HRESULT resultado = BuscaListaDoPlano(*this, MASCARA_BANCOS, lista);
  // Uses Relata, not RelataSeMostra, so a failure to fetch the list is reported even with the
  // show-errors flag off. ListaContasPorTipo respects the flag.
  if (FAILED(resultado))
    Relata(resultado, 246620, 1, __LINE__);
  if (resultado != S_OK)
    return resultado;
  return LeContasDaLista(lista, m_mostraErro != 0, *contas, *quantidade, [this](LONG numero, _REG_BANCO_ps& conta) {
    // The plan lists 32-bit numbers while bank accounts are keyed by 16 bits; 65537 (0x10001)
    // would be read as account 1.
    const WORD codigo = static_cast<WORD>(numero & 0xFFFF);
    const HRESULT leitura = LeContaBancaria(codigo, &conta);
    // LeContaBancaria has already reported this failure as 246603; 246638 adds that it happened
    // while reading the list.
    if (FAILED(leitura))
      RelataSeMostra(leitura, 246638, 1, __LINE__);
    // Must follow the read, which overwrites the whole record. It is set after a failure too, so
    // an entry that could not be read still shows its number. The cached copy is not touched.
    conta.data238 = codigo;
    return leitura;
  });
}

HRESULT CDadosSarvo::ListaContasPorTipo(char tipo, std::unique_ptr<_RegContaPS[]>* contas, WORD* quantidade)
{
  contas->reset();
  *quantidade = 0;
  const LONG mascara = MascaraDoTipo(tipo);
  // The outputs were cleared above, so an unknown letter also leaves an empty list.
  if (mascara == 0)
    return S_FALSE;
  BlocoListaPtr<LONG> lista;
  const HRESULT resultado = BuscaListaDoPlano(*this, mascara, lista);
  if (FAILED(resultado))
    RelataSeMostra(resultado, 246646, 1, __LINE__);
  if (resultado != S_OK)
    return resultado;
  // Each account read here also enters the accounting-plan cache, so later calls to
  // LeContaContabil for it need no server.
  return LeContasDaLista(lista, m_mostraErro != 0, *contas, *quantidade, [this](LONG numero, _RegContaPS& conta) {
    const HRESULT leitura = LeContaContabil(numero, &conta);
    if (FAILED(leitura))
      RelataSeMostra(leitura, 246654, 1, __LINE__);
    return leitura;
  });
}

HRESULT CDadosSarvo::VerificaRelacionamentoConta(LONG conta, WORD chave, WORD chave2, int* fator)
{
  *fator = 0;
  _RegContaPS registro{};
  // Account 0 ends here with S_FALSE and a factor of 0, before the relationship object is
  // initialised.
  if (const HRESULT resultado = LeContaContabil(conta, &registro); resultado != S_OK)
    return resultado;
  const CRelacionamento* const relacionamento = InicializaRelacionamento();
  if (relacionamento == nullptr)
    return SARVO_SEM_SERVIDOR;
  CStringArray prefixos;
  *fator = relacionamento->VerificaRelacionamento(TextoRegistro(registro.classificacao), chave, chave2, prefixos);
  return S_OK;
}
