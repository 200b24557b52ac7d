// Writing a person of the register from QVCFRT (GravaCFRT): its account in
// the plan, then the register's records in a fixed order; and the import of
// a register-table record (ImportaCFRT).
#include "data/CDadosCFRT.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "com/BstrPtr.h"
#include "data/CamposCFRT.h"
#include "data/FormatacaoCFRT.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CopiaLimitada.h"
#include "framework/DigitosCompactados.h"
#include "win32/Crt.h"

namespace {

constexpr std::size_t CARACTERES_CHAVE = 10;
constexpr std::size_t DIGITOS_CEP = 10;

bool Vazio(const char* texto) { return texto[0] == '\0'; }
// Anything but 'S' or 's', a zero byte included, counts as no.
bool Sim(char marca) { return marca == 'S' || marca == 's'; }

// The view points into the record itself and ends at the first zero byte or at the field's end, so
// a field filled to its last character is read without overrunning it.
std::string_view Texto(const char* campo, std::size_t tamanho) {
  return std::string_view(campo, strnlen(campo, tamanho));
}

// The size is passed along because a view need not end in a terminator.
BstrPtr Bstr(std::string_view texto) {
  return BstrPtr(ConverteParaBSTR(texto.data(), static_cast<int>(texto.size())));
}

// The kind bit of a kind letter in either case; 0 for any other letter.
BYTE BitTipo(char letra) {
  switch (letra) {
    case 'C': case 'c': return CFRT_TIPO_CLIENTE;
    case 'F': case 'f': return CFRT_TIPO_FORNECEDOR;
    case 'R': case 'r': return CFRT_TIPO_REPRESENTANTE;
    case 'T': case 't': return CFRT_TIPO_TRANSPORTADORA;
    case 'D': case 'd': return CFRT_TIPO_QUINTO;
    default: return 0;
  }
}

// The account flag of a kind and its partner; -1 for none.
struct FlagsTipo {
  int proprio;
  int par;
};
// Representatives and carriers share the supplier's partner flag. 'D' has a kind bit in BitTipo
// but no account flag, so it gets -1 like an unknown letter, and callers must test proprio before
// using it as an index.
FlagsTipo FlagsDoTipo(char letra) {
  switch (letra) {
    case 'C': case 'c': return {FLAG_CONTA_CLIENTE, FLAG_CONTA_CLIENTE_PAR};
    case 'F': case 'f': return {FLAG_CONTA_FORNECEDOR, FLAG_CONTA_FORNECEDOR_PAR};
    case 'R': case 'r': return {FLAG_CONTA_REPRESENTANTE, FLAG_CONTA_FORNECEDOR_PAR};
    case 'T': case 't': return {FLAG_CONTA_TRANSPORTADORA, FLAG_CONTA_FORNECEDOR_PAR};
    default: return {-1, -1};
  }
}

// Stores the first letter, except for two texts that would otherwise become 'S' and 'C'. The
// comparison is exact, so "Separado" gives 'X' but "separado" gives 's'; an empty text gives 0.
BYTE LetraEstadoCivil(const char* texto) {
  if (std::strcmp(texto, "Separado") == 0)
    return 'X';
  if (std::strcmp(texto, "Convivente") == 0)
    return 'Z';
  return static_cast<BYTE>(texto[0]);
}

// The postal code text reduced to its digits, cut to 10 and read as a
// number (0 when empty).
LONG NumeroCEP(const char* cep, std::size_t tamanho) {
  // "01.310-100" becomes "01310100" and then 1310100: the leading zero is lost in the number, and
  // FormataCEP puts it back for 7 characters.
  std::string digitos;
  for (const char c : Texto(cep, tamanho))
    if (c >= '0' && c <= '9' && digitos.size() < DIGITOS_CEP)
      digitos += c;
  return digitos.empty() ? 0 : static_cast<LONG>(std::strtoll(digitos.c_str(), nullptr, 10));
}

}  // namespace

// Chooses the type of a new account from its superior in the plan: CONTA_SINTETICA under a
// CONTA_GRUPO or CONTA_ANALITICA account, CONTA_ANALITICA under any other or when no superior is
// found. The answer is in *tipo; the result is S_OK on both paths.
HRESULT CDadosCFRT::TipoNovaConta(const QVCFRT& registro, BYTE* tipo) {
  const std::string_view classificacao = Texto(registro.classificacao, sizeof registro.classificacao);
  const std::size_t ultimoPonto = classificacao.rfind('.');
  const BstrPtr superior = Bstr(ultimoPonto == std::string_view::npos ? std::string_view() : classificacao.substr(0, ultimoPonto));
  LONG numeroSuperior = 0;
  m_plano->BuscaContaSuperior(superior.get(), &numeroSuperior);
  *tipo = CONTA_ANALITICA;
  if (numeroSuperior == 0)
    return S_OK;
  _RegContaPS pai{};
  m_plano->Le(numeroSuperior, &pai);
  if (pai.tipo == CONTA_GRUPO || pai.tipo == CONTA_ANALITICA)
    *tipo = CONTA_SINTETICA;
  return S_OK;
}

// Builds the whole account record from the person and has the plan write it. `existente` is null
// for a new account; otherwise its type and flags are carried over, since they are not rebuilt
// from the person. On success the number the plan answers is stored in the person; on failure that
// number stays as it was.
HRESULT CDadosCFRT::GravaConta(LONG numeroConta, const _RegContaPS* existente, QVCFRT* registro) {
  _RegContaPS conta{};
  conta.numero = numeroConta;
  conta.codigoCadastro = registro->codigoCadastro;

  if (existente != nullptr)
    conta.tipo = existente->tipo;
  else
    TipoNovaConta(*registro, &conta.tipo);

  const BstrPtr classificacao = Bstr(Texto(registro->classificacao, sizeof registro->classificacao));
  LONG numeroNovo = 0;
  // The type must be settled by now, because it decides which of the plan's two searches supplies
  // the number for this classification.
  if (conta.tipo == CONTA_SINTETICA)
    m_plano->BuscaNumeroContaSintetica(classificacao.get(), &numeroNovo);
  else
    m_plano->BuscaNumeroConta(classificacao.get(), &numeroNovo);
  conta.numero = numeroNovo;
  conta.numeroReferencia = numeroNovo;

  // The count is the size of the account's field, so the person's field must be at least as long.
  std::memcpy(conta.classificacao, registro->classificacao, sizeof conta.classificacao);
  CopiaLimitada(Texto(registro->chave, sizeof registro->chave), conta.chave, sizeof conta.chave);
  CopiaLimitada(Texto(registro->chave, sizeof registro->chave), conta.codigo, sizeof conta.codigo);
  std::memcpy(conta.nome, registro->nome, sizeof conta.nome);
  std::memcpy(conta.documento, registro->documento, sizeof conta.documento);
  conta.byte111 = registro->byte275;

  // A new account starts with all flags 'N' and gets the pair of its kind. An existing one keeps
  // its flags and can only gain a pair: saving a client's account with 'F' adds the supplier flags
  // and leaves the client flags at 'S'.
  const FlagsTipo flags = FlagsDoTipo(registro->tipo);
  if (existente == nullptr) {
    std::memset(conta.flags, 'N', sizeof conta.flags);
    if (flags.proprio >= 0)
      conta.flags[flags.proprio] = conta.flags[flags.par] = 'S';
  } else {
    std::memcpy(conta.flags, existente->flags, sizeof conta.flags);
    // A lower-case kind letter is still valid for the person but leaves an existing account's
    // flags untouched.
    const bool maiuscula = registro->tipo >= 'A' && registro->tipo <= 'Z';
    if (maiuscula && flags.proprio >= 0 && conta.flags[flags.proprio] != 'S')
      conta.flags[flags.proprio] = conta.flags[flags.par] = 'S';
  }

  LONG gravada = 0;
  const HRESULT resultado = LiberaSeFalhou(m_plano->Grava(numeroConta, conta, &gravada));
  if (FAILED(resultado))
    return resultado;
  registro->numeroConta = static_cast<WORD>(gravada);
  return S_OK;
}

// Checks the person first and sends nothing to be written until the checks have passed. It then
// writes the account, the optional percentages, the main record and the dependent records in
// order, and the first failure returns at once without sending the rest. The caller's record is
// updated on the way: its register code, its account number and the spouse's document may change.
HRESULT CDadosCFRT::GravaCFRT(QVCFRT* registro) {
  if (!Inicializado())
    return CFRT_NAO_INICIALIZADO;
  const LONG numeroConta = registro->numeroConta;
  // A key alone passes this test, but an empty classification is still refused further down.
  if (numeroConta == 0 && Vazio(registro->chave) && Vazio(registro->classificacao))
    return CFRT_CHAVE_DESCONHECIDA;
  if (Vazio(registro->logradouro))
    return CFRT_SEM_LOGRADOURO;

  // The existing account.
  REG_CFRT_PRINCIPAL principal{};
  // Stays all zeros when the person has no account number, so its codigoCadastro is then 0.
  _RegContaPS existente{};
  bool contaExiste = false;
  if (numeroConta > 0) {
    contaExiste = true;
    // When the codes are the register's own, the account number is itself the register code and
    // the plan is not read. The rest of `existente` stays zero, which does no harm because
    // GravaConta is skipped in this mode.
    if (CodigosProprios()) {
      existente.codigoCadastro = numeroConta;
    } else {
      const HRESULT resultado = LiberaSeFalhou(m_plano->Le(numeroConta, &existente));
      if (FAILED(resultado))
        return resultado;
      // A success code other than S_OK is treated as an account that was not found.
      if (resultado != S_OK)
        return CFRT_CHAVE_DESCONHECIDA;
    }
    principal.numeroConta = static_cast<WORD>(numeroConta);
  }
  // The code stored in the account replaces the caller's; the caller's stays only if the account
  // has none. A code without an account number is refused.
  if (contaExiste && existente.codigoCadastro > 0)
    registro->codigoCadastro = existente.codigoCadastro;
  else if (!contaExiste && registro->codigoCadastro > 0)
    return CFRT_CODIGO_SEM_CONTA;
  if (Vazio(registro->nome) || Vazio(registro->classificacao))
    return CFRT_SEM_NOME;

  // Main byte 0: kind, status, person type.
  const BYTE bitTipo = BitTipo(registro->tipo);
  if (bitTipo == 0)
    return CFRT_TIPO_INVALIDO;
  principal.tipo = bitTipo;
  // Any status but 'A' or 'a' is stored as inactive, a blank one included.
  if (registro->situacao != 'A' && registro->situacao != 'a')
    principal.tipo |= CFRT_INATIVO;
  const char tipoPessoa = registro->tipoPessoa;
  const bool fisica = tipoPessoa == 'F' || tipoPessoa == 'f';
  if (fisica)
    principal.tipo |= CFRT_PESSOA_FISICA;
  else if (tipoPessoa != 'J' && tipoPessoa != 'j')
    return CFRT_PESSOA_INVALIDA;

  // Main byte 1 and 78.
  BYTE opcoes = 0;
  if (Sim(registro->marca73))
    opcoes |= 0x01;
  if (Sim(registro->marca75))
    opcoes |= 0x02;
  // marca77 counts only for a natural person; marca76 and valor286 only for a company. A natural
  // person with marca73 and marca77 set gets 0x01 | 0x08 = 0x09.
  if (fisica) {
    if (Sim(registro->marca77))
      opcoes |= 0x08;
  } else {
    if (Sim(registro->marca76))
      opcoes |= 0x04;
    principal.valor78 = registro->valor286;
  }
  principal.opcoes = opcoes;

  // Main byte 86.
  BYTE opcoes86 = 0;
  if (registro->marca80 == 'A' || registro->marca80 == 'a')
    opcoes86 |= 0x01;
  if (Sim(registro->marca81))
    opcoes86 |= 0x02;
  // The position in this list is the bit: the first entry sets 0x04 and the last 0x80, so
  // opcao2719 at index 3 sets 0x04 << 3 = 0x20. Reordering it would change the stored meaning.
  const BYTE opcoesUmZero[] = {registro->opcao82, registro->opcao83, registro->opcao84,
                               registro->opcao2719, registro->opcao2721, registro->opcao2797};
  for (std::size_t i = 0; i < sizeof opcoesUmZero; ++i)
    if (opcoesUmZero[i] != 0)
      opcoes86 |= static_cast<BYTE>(0x04 << i);
  principal.opcoes86 = opcoes86;

  // The plain fields, percentages included.
  CopiaParaServidor(CAMPOS_PRINCIPAL, *registro, &principal);
  CopiaParaServidor(CAMPOS_PRINCIPAL_LECFRT, *registro, &principal);
  CopiaParaServidor(CAMPOS_PRINCIPAL_PROPRIOS, *registro, &principal);
  // Keeps the letter as given, case included, which the kind bit in byte 0 cannot show.
  principal.byte220 = static_cast<BYTE>(registro->tipo);

  // The account goes first, so when the plan refuses it no register record has been sent.
  if (!CodigosProprios()) {
    const HRESULT resultado = GravaConta(numeroConta, contaExiste ? &existente : nullptr, registro);
    if (FAILED(resultado))
      return resultado;
  }

  // Only the percentages and the main record are written with this code; the calls after them pass
  // 0.
  const LONG codigo = registro->codigoCadastro;
  // Only an upper-case 'S' counts here, unlike the marks tested through Sim.
  if (registro->usaPercentuais2192 == 'S' || registro->usaPercentuais78 == 'S') {
    REG_CFRT_PERCENTUAIS percentuais{};
    CopiaParaServidor(CAMPOS_PERCENTUAIS, *registro, &percentuais);
    const HRESULT resultado = LiberaSeFalhou(m_cadastro->GravaPercentuais(codigo, &percentuais));
    if (FAILED(resultado))
      return resultado;
  }

  HRESULT resultado = LiberaSeFalhou(m_cadastro->GravaPrincipal(codigo, &principal));
  if (FAILED(resultado))
    return resultado;

  REG_CFRT_23 registro23{};
  CopiaParaServidor(CAMPOS_REGISTRO23, *registro, &registro23);
  // Cleared after the table copy so that nothing from it remains in these fields. Then either
  // byte2066 or the text is stored, not both: a nonzero byte leaves the text all zeros.
  std::memset(registro23.texto16, 0, sizeof registro23.texto16);
  registro23.byte20 = 0;
  registro23.byte21 = 0;
  if (registro->byte2066 != 0)
    registro23.byte20 = registro->byte2066;
  else
    std::memcpy(registro23.texto16, registro->texto2060, sizeof registro23.texto16);
  if (registro->marca2067 == 'S')
    registro23.byte21 = 'S';
  resultado = LiberaSeFalhou(m_cadastro->GravaRegistro23(0, &registro23));
  if (FAILED(resultado))
    return resultado;

  if (!fisica) {
    REG_CFRT_EMPRESA empresa{};
    CopiaParaServidor(CAMPOS_EMPRESA, *registro, &empresa);
    // This bit is set only by marca76 of a company. The copy stops at the field's size, so a text
    // that fills it is stored without a terminator.
    if ((opcoes & 0x04) != 0)
      std::memcpy(empresa.texto72, registro->texto450,
                  strnlen(registro->texto450, sizeof empresa.texto72));
    empresa.opcoes = opcoes;
    // Any nonzero value is stored as 1.
    empresa.byte214 = registro->byte74 != 0 ? 1 : 0;
    resultado = LiberaSeFalhou(m_cadastro->GravaEmpresa(0, &empresa));
    if (FAILED(resultado))
      return resultado;
  } else {
    REG_CFRT_PESSOA pessoa{};
    CopiaParaServidor(CAMPOS_PESSOA, *registro, &pessoa);
    pessoa.estadoCivil = LetraEstadoCivil(registro->estadoCivil);
    resultado = LiberaSeFalhou(m_cadastro->GravaPessoa(0, &pessoa));
    if (FAILED(resultado))
      return resultado;
  }

  // The test reads the person's text, not the stored letter: "Convivente" sends the spouse record
  // too, although its civil status is stored as 'Z'.
  if (registro->estadoCivil[0] == 'c' || registro->estadoCivil[0] == 'C') {
    REG_CFRT_PESSOA2 pessoa2{};
    CopiaParaServidor(CAMPOS_PESSOA2, *registro, &pessoa2);
    ::FormataDocumento(registro->documentoConjuge, sizeof registro->documentoConjuge, false);
    // The mask has just been removed in the caller's record, so the text packed here holds no
    // punctuation and the caller gets the spouse's document back unmasked.
    char documento[sizeof registro->documentoConjuge] = {};
    std::memcpy(documento, registro->documentoConjuge, sizeof documento);
    CompactaBCD(documento, pessoa2.documento, sizeof pessoa2.documento);
    resultado = LiberaSeFalhou(m_cadastro->GravaPessoa2(0, &pessoa2));
    if (FAILED(resultado))
      return resultado;
  }

  REG_CFRT_29 registro29{};
  CopiaParaServidor(CAMPOS_REGISTRO29, *registro, &registro29);
  resultado = LiberaSeFalhou(m_cadastro->GravaRegistro29(0, &registro29));
  if (FAILED(resultado))
    return resultado;

  REG_CFRT_TEXTOS textos{};
  // Copies at most one character less than the field, so the zeroed record keeps a terminator.
  std::memcpy(textos.texto1, registro->texto1968, strnlen(registro->texto1968, sizeof textos.texto1 - 1));
  resultado = LiberaSeFalhou(m_cadastro->GravaTextos(0, &textos));
  if (FAILED(resultado))
    return resultado;

  REG_CFRT_ENDERECO endereco{};
  CopiaParaServidor(CAMPOS_ENDERECO, *registro, &endereco);
  endereco.cep = NumeroCEP(registro->cep, sizeof registro->cep);
  BYTE situacao = 0;
  // National is the default: only 'N' or 'n' clears it, so a blank mark still gives a national
  // address.
  if (registro->nacional != 'N' && registro->nacional != 'n')
    situacao |= CFRT_ENDERECO_NACIONAL;
  if (Sim(registro->semNumero))
    situacao |= CFRT_ENDERECO_SEM_NUMERO;
  endereco.situacao = situacao;
  // The address's own identifier is passed only when m_alteraEndereco is set; otherwise it is 0.
  endereco.identificador = m_alteraEndereco ? registro->identificadorEndereco : 0;
  LONG valor = 0;
  resultado = LiberaSeFalhou(m_cadastro->GravaEndereco(0, &endereco, &valor));
  if (FAILED(resultado))
    return resultado;

  // With the register's own codes no account was written, so the person's number comes from the
  // address call; otherwise GravaConta has already set it.
  if (CodigosProprios())
    registro->numeroConta = valor;
  return S_OK;
}

// Turns a register-table record into a person and saves it through GravaCFRT, whose checks
// therefore apply: a record without a street or a name is refused. The account number and register
// code stay 0, so the person is saved as a new one.
HRESULT CDadosCFRT::ImportaCFRT(const REG_TABELA_CFRT& tabela) {
  if (!Inicializado())
    return CFRT_NAO_INICIALIZADO;
  REG_PARAMETROS_PLANO parametros{};
  m_plano->BuscaParametros(&parametros);

  QVCFRT registro{};
  CopiaLimitada(Texto(tabela.nome, sizeof tabela.nome), registro.nome, sizeof registro.nome);
  std::string chave(Texto(tabela.chave, sizeof tabela.chave));

  // A key text the plan knows already gets a '9' in front, while it fits
  // the field.
  for (;;) {
    // A number of 0 means the key is free. If "1234" is taken, "91234" is tried, then "991234"; a
    // taken key that already has 10 characters ends the import with DISP_E_OVERFLOW.
    const BstrPtr texto = Bstr(chave);
    LONG numero = 0;
    _RegContaPS conta{};
    m_plano->BuscaContaTexto(texto.get(), &numero, &conta);
    if (numero == 0)
      break;
    if (chave.size() >= CARACTERES_CHAVE)
      return DISP_E_OVERFLOW;
    chave.insert(chave.begin(), '9');
  }
  CopiaLimitada(chave, registro.chave, sizeof registro.chave);

  registro.tipoPessoa = tabela.tipoPessoa;
  // Only an upper-case 'C' selects the clients' classification. The pointer carries no size, so
  // the size of the clients' field is used for both and the two must be equally long.
  const char* const classificacao =
      tabela.tipo == 'C' ? parametros.classificacaoClientes : parametros.classificacaoOutros;
  CopiaLimitada(Texto(classificacao, sizeof parametros.classificacaoClientes), registro.classificacao,
                sizeof registro.classificacao);

  char documento[sizeof registro.documento] = {};
  DescompactaBCD(documento, tabela.documento, sizeof tabela.documento);
  // Check digits are held as a number, so one below 10 needs its zero back: 5 is appended as "05".
  // With 81, "112223330001" becomes "11222333000181" and is then masked as "11.222.333/0001-81". A
  // value of 0 has the digits calculated instead.
  if (tabela.digitos != 0) {
    char digitos[4] = {};
    _itoa(tabela.digitos, digitos, 10);
    std::string texto(documento);
    if (tabela.digitos < 10)
      texto += '0';
    texto += digitos;
    CopiaLimitada(texto, documento, sizeof documento);
  } else {
    ::CompletaDigitos(documento, sizeof documento);
  }
  ::FormataDocumento(documento, sizeof documento, true);
  CopiaLimitada(documento, registro.documento, sizeof registro.documento);

  registro.tipo = tabela.tipo;
  // Without this the person would be stored as inactive.
  registro.situacao = 'A';
  DescompactaBCD(registro.numero308, tabela.numero76, sizeof tabela.numero76);
  DescompactaBCD(registro.numero330, tabela.numero86, sizeof tabela.numero86);
  registro.byte517 = tabela.byte206;
  registro.usaPercentuais2192 = static_cast<char>(tabela.byte204);
  // These are the same bits GravaCFRT writes, turned back into marks; it then uses marca76 only
  // for a company and marca77 only for a natural person.
  if ((tabela.opcoes & 0x01) != 0)
    registro.marca73 = 'S';
  if ((tabela.opcoes & 0x04) != 0)
    registro.marca76 = 'S';
  if ((tabela.opcoes & 0x08) != 0)
    registro.marca77 = 'S';

  registro.numero = tabela.numero;
  // The text may lack its leading zero, but NumeroCEP reads the same number back from it.
  _ltoa(tabela.cep, registro.cep, 10);
  registro.valor1518 = tabela.valor14;
  // The widths bound each read, so a column filled to the end without a terminator does not run
  // into the next one.
  CopiaLimitada(Texto(tabela.logradouro, 40), registro.logradouro, sizeof registro.logradouro);
  CopiaLimitada(Texto(tabela.bairro, 20), registro.bairro, sizeof registro.bairro);
  CopiaLimitada(Texto(tabela.telefone, 10), registro.telefone1, sizeof registro.telefone1);
  CopiaLimitada(Texto(tabela.ddd, 6), registro.ddd1, sizeof registro.ddd1);
  CopiaLimitada(Texto(tabela.texto192, 2), registro.texto1948, sizeof registro.texto1948);

  return GravaCFRT(&registro);
}
