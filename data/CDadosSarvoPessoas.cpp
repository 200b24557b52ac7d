// CDadosSarvo: customers, suppliers and salesmen through the register client.
#include "data/CDadosSarvo.h"

#include <cstring>

namespace {

// The key of a summary: the digits of the kind's character code followed by
// the number in six digits ('V', 12: 86000012).
DWORD ChaveResumo(char tipo, WORD numero)
{
  // The cast fixes the sign on every platform: a character code of 128 or more becomes negative
  // whether plain char is signed or not, so the key does not depend on a compiler setting.
  const LONG codigo = static_cast<signed char>(tipo);
  // A WORD is at most 65535 and so never reaches into the code's digits. For a negative code the
  // number is subtracted, which keeps the digits side by side: code -23 with number 12 gives
  // -23000012, where adding would give -22999988. 'V' and 'v' give different keys (86 and 118
  // millions).
  const LONG chave = codigo < 0 ? codigo * 1000000 - numero : codigo * 1000000 + numero;
  return static_cast<DWORD>(chave);
}

bool EhVendedor(char tipo) { return tipo == 'V' || tipo == 'v'; }

// A fixed text field into another, cut to its width.
template <std::size_t N, std::size_t M>
void CopiaCampo(char (&destino)[N], const char (&origem)[M])
{
  PoeTexto(destino, TextoDoCampo(origem));
}

RESUMO_PESSOA ResumoVendedor(const REG_VENDEDOR_CFRT& vendedor)
{
  RESUMO_PESSOA resumo{};
  resumo.numero = vendedor.codigo;
  resumo.valor2 = vendedor.valor12;
  resumo.valor4 = vendedor.valor14;
  resumo.valor6 = vendedor.valor0;
  resumo.valor10 = vendedor.valor4;
  CopiaCampo(resumo.nome, vendedor.texto82);
  CopiaCampo(resumo.texto66, vendedor.texto132);
  CopiaCampo(resumo.texto78, vendedor.texto144);
  resumo.flag84 = vendedor.byte150;
  resumo.flag85 = 'N';
  resumo.flag87 = static_cast<BYTE>(vendedor.situacao);
  return resumo;
}

// The number comes from the caller, since the summary holds the WORD that was asked for and not
// the record's own LONG account number.
RESUMO_PESSOA ResumoCFRT(WORD numero, const QVCFRT& pessoa)
{
  RESUMO_PESSOA resumo{};
  resumo.numero = numero;
  resumo.valor2 = pessoa.valor2054;
  resumo.valor4 = pessoa.valor2056;
  LONG valor6 = 0;
  LONG valor10 = 0;
  // The two amounts lie one after the other in valor2034, the second starting sizeof(LONG) further
  // on. Copying bytes asks nothing of the field's type or alignment.
  std::memcpy(&valor6, pessoa.valor2034, sizeof valor6);
  std::memcpy(&valor10, pessoa.valor2034 + sizeof valor6, sizeof valor10);
  resumo.valor6 = valor6;
  resumo.valor10 = valor10;
  CopiaCampo(resumo.nome, pessoa.nome);
  CopiaCampo(resumo.texto66, pessoa.chave);
  CopiaCampo(resumo.texto78, pessoa.texto2060);
  resumo.flag84 = pessoa.byte2066;
  resumo.flag85 = static_cast<BYTE>(pessoa.marca2067);
  resumo.flag87 = static_cast<BYTE>(pessoa.situacao);
  return resumo;
}

}  // namespace

// Looks in the cache first and asks the server only on a miss. The answer is S_OK only with a
// record in *registro; a zero code gives S_FALSE without any server being fetched.
HRESULT CDadosSarvo::LeCFRT(DWORD codigo, QVCFRT* registro)
{
  *registro = QVCFRT{};
  if (codigo == 0)
    return S_FALSE;
  if (m_caches.cfrt.Lookup(codigo, *registro))
    return S_OK;
  // lido is both request and answer: it goes out with just the account number set and comes back
  // filled. Working on it keeps a half-filled record away from the caller and the cache.
  QVCFRT lido{};
  lido.numeroConta = static_cast<LONG>(codigo & 0xFFFF);
  CDadosCFRT* const cfrt = GetDadosCFRT();
  const HRESULT resultado = cfrt == nullptr ? SARVO_SEM_SERVIDOR : cfrt->LeCFRT(&lido);
  if (FAILED(resultado))
    RelataSeMostra(resultado, 246531, 16, __LINE__);
  // Stricter than the FAILED test above: S_FALSE is a success code, so it is not reported, yet it
  // must not put a record in the cache either.
  if (resultado != S_OK)
    return resultado;
  m_caches.cfrt.SetAt(codigo, lido);
  *registro = lido;
  return S_OK;
}

// The record is taken by value because the server call gets a pointer to it. What the server
// changes goes into the cache but is not seen by the caller.
HRESULT CDadosSarvo::GravaCFRTCompleto(QVCFRT registro)
{
  const LONG codigo = registro.numeroConta;
  if (codigo == 0)
    return S_FALSE;
  CDadosCFRT* const cfrt = GetDadosCFRT();
  const HRESULT resultado = cfrt == nullptr ? SARVO_SEM_SERVIDOR : cfrt->GravaCFRT(&registro);
  if (FAILED(resultado))
    RelataSeMostra(resultado, 281956, 16, __LINE__);
  if (resultado != S_OK)
    return resultado;
  // The key is read from the record again after the call, so the cache entry matches the number
  // the record holds now, even if the server changed it.
  m_caches.cfrt.SetAt(static_cast<DWORD>(LONG{registro.numeroConta}), registro);
  return S_OK;
}

// Builds the short record of a person from one of two sources: salesmen are read directly from the
// server, every other kind through LeCFRT and its cache of full records. Only complete summaries
// are cached, under the key of kind and number.
HRESULT CDadosSarvo::LeCFRTResumo(char tipo, WORD numero, RESUMO_PESSOA* resumo)
{
  *resumo = RESUMO_PESSOA{};
  if (numero == 0)
    return S_FALSE;
  const DWORD chave = ChaveResumo(tipo, numero);
  if (m_caches.resumosPessoa.Lookup(chave, *resumo))
    return S_OK;
  RESUMO_PESSOA lido{};
  if (EhVendedor(tipo)) {
    REG_VENDEDOR_CFRT vendedor{};
    CDadosCFRT* const cfrt = GetDadosCFRT();
    const HRESULT resultado = cfrt == nullptr ? SARVO_SEM_SERVIDOR : cfrt->LeVendedor(numero, &vendedor);
    if (FAILED(resultado))
      RelataSeMostra(resultado, 246549, 16, __LINE__);
    if (resultado != S_OK)
      return resultado;
    lido = ResumoVendedor(vendedor);
  } else {
    QVCFRT pessoa{};
    // LeCFRT has already reported a failure, so it is only passed on here; reporting it again
    // would show the same error twice.
    if (const HRESULT resultado = LeCFRT(numero, &pessoa); resultado != S_OK)
      return resultado;
    lido = ResumoCFRT(numero, pessoa);
  }
  // Neither builder knows the kind, so it is set here, before the summary is cached. A salesman
  // asked for as 'v' therefore keeps 'v'.
  lido.tipo = tipo;
  m_caches.resumosPessoa.SetAt(chave, lido);
  *resumo = lido;
  return S_OK;
}

HRESULT CDadosSarvo::GetNomeVendedor(WORD vendedor, CString& nome, BOOL comCodigo)
{
  nome.Empty();
  RESUMO_PESSOA resumo{};
  const HRESULT resultado = LeCFRTResumo('V', vendedor, &resumo);
  if (resultado != S_OK)
    return resultado;
  // With the code, the name follows texto66 after two spaces: "007" and "Silva" give "007  Silva".
  if (comCodigo)
    nome.Format("%s  %s", static_cast<const char*>(TextoRegistro(resumo.texto66)),
                static_cast<const char*>(TextoRegistro(resumo.nome)));
  else
    nome = TextoRegistro(resumo.nome);
  return S_OK;
}

// Differs from GetNomeVendedor on a zero number: it returns before nome is emptied, so the
// caller's text stays as it was. After a failed read nome is empty.
HRESULT CDadosSarvo::GetNomeCFRTResumo(char tipo, LONG codigo, CString& nome, BOOL formaLonga)
{
  // Only the low 16 bits count, so the zero test is made on them: 65536 is treated like 0.
  const auto numero = static_cast<WORD>(codigo & 0xFFFF);
  if (numero == 0)
    return S_FALSE;
  nome.Empty();
  RESUMO_PESSOA resumo{};
  const HRESULT resultado = LeCFRTResumo(tipo, numero, &resumo);
  if (resultado != S_OK)
    return resultado;
  // The length is bounded by the field's width because a fixed field that is completely full need
  // not end in a zero.
  const CString texto = CString(resumo.nome, static_cast<int>(strnlen(resumo.nome, sizeof resumo.nome)));
  if (formaLonga) {
    const CString antes(resumo.texto66, static_cast<int>(strnlen(resumo.texto66, sizeof resumo.texto66)));
    nome.Format("%s  %s", antes.Texto().c_str(), texto.Texto().c_str());
  } else {
    nome = texto;
  }
  return S_OK;
}
