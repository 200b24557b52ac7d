// The register client's pass-through calls: each calls one register method
// once with the caller's arguments and answers its result (Metodo46 repeats
// it while the server is unavailable). A client without its register
// server answers CFRT_NAO_INICIALIZADO.
#include "data/CDadosCFRT.h"

// Expands to a whole method body: a null test with its own return, then the call. Nothing placed
// after it would run, and the semicolon comes from the place of use. The register's answer goes
// back as it came, without a retry and without LiberaSeFalhou, so a failure here leaves the held
// servers as they were.
#define REPASSA(chamada)                              \
  if (m_cadastro.GetInterfacePtr() == nullptr)        \
    return CFRT_NAO_INICIALIZADO;                     \
  return m_cadastro->chamada

HRESULT CDadosCFRT::Metodo35(const REG_CFRT_COMPLEMENTO_ENDERECO& registro) { REPASSA(Metodo35(registro)); }
HRESULT CDadosCFRT::BuscaComplemento(LONG codigo, REG_CFRT_COMPLEMENTO_ENDERECO* complemento) {
  REPASSA(BuscaComplemento(codigo, complemento));
}
HRESULT CDadosCFRT::ContaComplementos(REG_CFRT_ROTULOS* rotulos) { REPASSA(ContaComplementos(rotulos)); }
HRESULT CDadosCFRT::Metodo38(LONG valor) { REPASSA(Metodo38(valor)); }
// The commas of the inner call sit inside its own parentheses, so the preprocessor still sees a
// single macro argument.
HRESULT CDadosCFRT::Metodo39(LONG valor1, LONG valor2) { REPASSA(Metodo39(valor1, valor2)); }
HRESULT CDadosCFRT::LeComplemento(WORD codigo, REG_CFRT_COMPLEMENTO* complemento) {
  REPASSA(LeComplemento(codigo, complemento));
}
HRESULT CDadosCFRT::LeComplementoEx(WORD codigo, WORD quantidade, REG_CFRT_ITEM_COMPLEMENTO* itens) {
  REPASSA(LeComplementoEx(codigo, quantidade, itens));
}
HRESULT CDadosCFRT::Metodo42(LONG valor1, WORD valor2, LONG valor3) { REPASSA(Metodo42(valor1, valor2, valor3)); }
HRESULT CDadosCFRT::Metodo43(LONG valor1, WORD valor2, LONG valor3) { REPASSA(Metodo43(valor1, valor2, valor3)); }
HRESULT CDadosCFRT::Metodo44(LONG valor1, WORD valor2, LONG valor3) { REPASSA(Metodo44(valor1, valor2, valor3)); }
HRESULT CDadosCFRT::Metodo51(LONG valor1, WORD valor2, LONG valor3) { REPASSA(Metodo51(valor1, valor2, valor3)); }
HRESULT CDadosCFRT::Metodo52(REG_CFRT_CHAVE chave, LONG valor) { REPASSA(Metodo52(chave, valor)); }
HRESULT CDadosCFRT::Metodo53(LONG valor1, LONG valor2) { REPASSA(Metodo53(valor1, valor2)); }
HRESULT CDadosCFRT::Metodo54(LONG valor1, const REG_CFRT_54& registro, LONG valor2) {
  REPASSA(Metodo54(valor1, registro, valor2));
}
HRESULT CDadosCFRT::Metodo55(LONG valor1, LONG valor2) { REPASSA(Metodo55(valor1, valor2)); }
HRESULT CDadosCFRT::Metodo56(REG_CFRT_CHAVE chave, LONG valor) { REPASSA(Metodo56(chave, valor)); }
HRESULT CDadosCFRT::Metodo57(LONG valor1, LONG valor2) { REPASSA(Metodo57(valor1, valor2)); }
HRESULT CDadosCFRT::Metodo58(LONG valor1, const REG_CFRT_58& registro, LONG valor2) {
  REPASSA(Metodo58(valor1, registro, valor2));
}
HRESULT CDadosCFRT::Metodo59(LONG valor1, LONG valor2) { REPASSA(Metodo59(valor1, valor2)); }

#undef REPASSA

HRESULT CDadosCFRT::Metodo50(LONG valor1, WORD valor2, LONG valor3) {
  // Tested before the server pointer, so a zero valor2 answers S_OK even on a client that is not
  // initialised. Swapping the two tests would turn that case into CFRT_NAO_INICIALIZADO.
  if (valor2 == 0)
    return S_OK;
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  return m_cadastro->Metodo50(valor1, valor2, valor3);
}

HRESULT CDadosCFRT::Metodo46(const REG_CFRT_46& registro) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  // The pointer is tested once, before the first attempt; each attempt goes through the same
  // m_cadastro with the same record. The lambda may capture by reference because RepeteChamada
  // finishes with it before this method returns.
  return RepeteChamada([&] { return m_cadastro->Metodo46(registro); });
}
