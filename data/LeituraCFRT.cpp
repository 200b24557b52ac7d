// Reading persons of the register into QVCFRT: one by key (LeCFRT), by codes
// in blocks of 20 (LeCFRTLote), and the translation of each server record.
#include "data/CDadosCFRT.h"

#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "data/CamposCFRT.h"
#include "data/FormatacaoCFRT.h"
#include "davrelio/PreencheCFRT.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CopiaLimitada.h"
#include "framework/DigitosCompactados.h"
#include "win32/Crt.h"

namespace {

// LeLote is called with this count even for a partly used block, so both batch arrays have this
// size. A list of 45 codes takes three server calls, carrying 20, 20 and 5 codes.
constexpr LONG CODIGOS_POR_BLOCO = 20;

char Marca(BYTE bits, BYTE bit, char ligado, char desligado) { return (bits & bit) != 0 ? ligado : desligado; }
BYTE Opcao(BYTE bits, BYTE bit) { return (bits & bit) != 0 ? 1 : 0; }

// Copies `n` bytes of a server field and terminates the person's field after
// them (its size is above n).
template <std::size_t N>
void CopiaBytes(char (&destino)[N], const char* origem, std::size_t n) {
  static_assert(N > 0);
  // A length that does not fit is cut to leave room for the terminator: 12 bytes into a char[10]
  // copy 9 and put the zero at index 9. Bytes after the terminator keep their old content.
  const std::size_t copiados = n < N ? n : N - 1;
  std::memcpy(destino, origem, copiados);
  destino[copiados] = '\0';
}

// Either case of a letter is accepted. An unset or unlisted letter gives an empty text, never
// null, so the result can be copied directly.
const char* TextoEstadoCivil(BYTE letra) {
  switch (letra) {
    case 'c': case 'C': return "Casado";
    case 's': case 'S': return "Solteiro";
    case 'd': case 'D': return "Divorciado";
    case 'v': case 'V': return "Viúvo";
    case 'x': case 'X': return "Separado";
    case 'z': case 'Z': return "Convivente";
    default: return "";
  }
}

bool Vazio(const char* texto) { return texto[0] == '\0'; }

}  // namespace

// The wipe includes the key fields a caller filled in, so anything needed from the record must be
// taken out before this runs.
void CDadosCFRT::LimpaCFRT(QVCFRT* registro) { std::memset(registro, 0, sizeof *registro); }

void CDadosCFRT::MapeiaConta(const _RegContaPS& conta, QVCFRT* registro) { PreencheCFRTDaConta(conta, *registro); }

void CDadosCFRT::MapeiaCadastro(const REG_CFRT_PRINCIPAL& principal, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_PRINCIPAL, &principal, registro);
  CopiaDoServidor(CAMPOS_PRINCIPAL_SO_LEITURA, &principal, registro);

  PreencheTiposCFRT(principal.tipo, *registro);

  const BYTE opcoes = principal.opcoes;
  registro->marca73 = Marca(opcoes, 0x01, 'S', 'N');
  registro->marca75 = Marca(opcoes, 0x02, 'S', 'N');
  registro->marca76 = Marca(opcoes, 0x04, 'S', 'N');
  registro->marca77 = Marca(opcoes, 0x08, 'S', 'N');

  const BYTE opcoes86 = principal.opcoes86;
  // This flag uses the letters 'A' and 'P' instead of 'S' and 'N', and the opcao fields below hold
  // 0 or 1. For example, opcoes86 = 0x25 gives marca80 'A', marca81 'N', opcao82 1, opcao83 0,
  // opcao84 0 and opcao2719 1.
  registro->marca80 = Marca(opcoes86, 0x01, 'A', 'P');
  registro->marca81 = Marca(opcoes86, 0x02, 'S', 'N');
  registro->opcao82 = Opcao(opcoes86, 0x04);
  registro->opcao83 = Opcao(opcoes86, 0x08);
  registro->opcao84 = Opcao(opcoes86, 0x10);
  registro->opcao2719 = Opcao(opcoes86, 0x20);
  registro->opcao2721 = Opcao(opcoes86, 0x40);
  registro->opcao2797 = Opcao(opcoes86, 0x80);
}

void CDadosCFRT::MapeiaPessoaFisica(const REG_CFRT_PESSOA& pessoa, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_PESSOA, &pessoa, registro);
  CopiaLimitada(TextoEstadoCivil(pessoa.estadoCivil), registro->estadoCivil, sizeof registro->estadoCivil);
}

void CDadosCFRT::MapeiaComplementoPessoa(const REG_CFRT_PESSOA2& pessoa2, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_PESSOA2, &pessoa2, registro);
  // Cleared first so that the early return leaves an empty document.
  registro->documentoConjuge[0] = '\0';
  if (strnlen(reinterpret_cast<const char*>(pessoa2.documento), sizeof pessoa2.documento) == 0)
    return;
  char digitos[13] = {};
  DescompactaBCD(digitos, pessoa2.documento, sizeof pessoa2.documento);
  CopiaLimitada(digitos, registro->documentoConjuge, sizeof registro->documentoConjuge);
  ::FormataDocumento(registro->documentoConjuge, sizeof registro->documentoConjuge, true);
}

void CDadosCFRT::MapeiaPessoaJuridica(const REG_CFRT_EMPRESA& empresa, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_EMPRESA, &empresa, registro);
  CopiaDoServidor(CAMPOS_EMPRESA_SO_LEITURA, &empresa, registro);
}

void CDadosCFRT::MapeiaEndereco(const REG_CFRT_ENDERECO& endereco, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_ENDERECO, &endereco, registro);
  CopiaDoServidor(CAMPOS_ENDERECO_SO_LEITURA, &endereco, registro);
  const BYTE situacao = endereco.situacao;
  registro->situacaoEndereco = Marca(situacao, CFRT_ENDERECO_INATIVO, 'I', 'A');
  registro->nacional = Marca(situacao, CFRT_ENDERECO_NACIONAL, 'S', 'N');
  registro->semNumero = Marca(situacao, CFRT_ENDERECO_SEM_NUMERO, 'S', 'N');
  // The flag is also kept in the object, where it describes the last address mapped, whether that
  // came from LeCFRT or from a batch item.
  m_nacional = registro->nacional;
  // The number becomes decimal text without leading zeros, so 01310100 stored as 1310100 reaches
  // FormataCEP as seven digits. Twelve characters hold the longest LONG, sign and terminator
  // included.
  char cep[12] = {};
  _ltoa(endereco.cep, cep, 10);
  CopiaLimitada(cep, registro->cep, sizeof registro->cep);
  FormataCEP(registro->cep, sizeof registro->cep);
}

void CDadosCFRT::MapeiaTextos(const REG_CFRT_TEXTOS& textos, QVCFRT* registro) {
  CopiaBytes(registro->texto1968, textos.texto1, strnlen(textos.texto1, sizeof textos.texto1));
  // The second text is only a fallback: a texto2388 already filled by an earlier mapping is kept.
  // The result therefore depends on which mappings run before this one.
  if (Vazio(registro->texto2388))
    CopiaBytes(registro->texto2388, textos.texto2, strnlen(textos.texto2, sizeof textos.texto2));
}

void CDadosCFRT::MapeiaRegistro23(const REG_CFRT_23& registro23, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_REGISTRO23, &registro23, registro);
  std::memset(registro->texto2060, 0, sizeof registro->texto2060);
  registro->byte2066 = registro23.byte20;
  // The text is taken only when byte20 is 0. For other values texto2060 stays empty and byte2066
  // alone carries the information.
  if (registro23.byte20 == 0)
    CopiaBytes(registro->texto2060, registro23.texto16, strnlen(registro23.texto16, sizeof registro23.texto16));
  registro->marca2067 = static_cast<char>(registro23.byte21);
}

void CDadosCFRT::MapeiaRegistro29(const REG_CFRT_29& registro29, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_REGISTRO29, &registro29, registro);
}

void CDadosCFRT::MapeiaTabelaPercentuais(const REG_CFRT_PERCENTUAIS& percentuais, QVCFRT* registro) {
  CopiaDoServidor(CAMPOS_PERCENTUAIS, &percentuais, registro);
}

void CDadosCFRT::MapeiaItemLote(const REG_CFRT_CABECALHO_LOTE& cabecalho, QVCFRT* registro) {
  registro->numeroConta = cabecalho.numeroConta;
  registro->codigoCadastro = cabecalho.codigoCadastro;
  // The same header text fills two fields: at most its first 10 characters become the key, and up
  // to 31 go to codigoTexto.
  CopiaBytes(registro->chave, cabecalho.codigo, strnlen(cabecalho.codigo, 10));
  CopiaBytes(registro->nome, cabecalho.nome, strnlen(cabecalho.nome, sizeof cabecalho.nome));
  CopiaBytes(registro->classificacao, cabecalho.classificacao,
             strnlen(cabecalho.classificacao, sizeof cabecalho.classificacao));
  CopiaBytes(registro->codigoTexto, cabecalho.codigo, strnlen(cabecalho.codigo, 31));
  registro->byte274 = cabecalho.byte132;
  registro->byte275 = cabecalho.byte142;

  // The document is built in a local buffer and copied only once it is complete and formatted.
  // When nothing is unpacked, the method returns early and the record's document stays as it was.
  char documento[sizeof registro->documento] = {};
  DescompactaBCD(documento, cabecalho.documento, sizeof cabecalho.documento);
  if (Vazio(documento))
    return;
  if (cabecalho.digitos[0] != '\0') {
    const std::size_t base = std::strlen(documento);
    const std::size_t digitos = strnlen(cabecalho.digitos, sizeof cabecalho.digitos);
    // Check digits supplied by the header are appended after the base digits. The copy adds no
    // terminator and relies on the zeros the buffer was initialised with. Without supplied digits,
    // CompletaDigitos does this step instead.
    std::memcpy(documento + base, cabecalho.digitos, digitos);
  } else {
    ::CompletaDigitos(documento, sizeof documento);
  }
  ::FormataDocumento(documento, sizeof documento, true);
  CopiaLimitada(documento, registro->documento, sizeof registro->documento);
}

// Reads the percentage table only if one of the two flags is 'S' and a table number is set;
// otherwise the percentages are zeroed and the answer is S_OK. `repete` selects between handing
// the call to RepeteLiberando, as LeCFRT does, and making it exactly once, as the batch does. A
// positive answer is returned without mapping anything.
HRESULT CDadosCFRT::LePercentuais(const REG_CFRT_PRINCIPAL& principal, QVCFRT* registro, bool repete) {
  const bool pedido = principal.usaPercentuais == 'S' || principal.usaPercentuais2 == 'S';
  if (!pedido || principal.tabelaPercentuais == 0) {
    std::memset(registro->percentuaisTabela, 0, sizeof registro->percentuaisTabela);
    return S_OK;
  }
  REG_CFRT_PERCENTUAIS percentuais{};
  const WORD tabela = principal.tabelaPercentuais;
  const auto chamada = [&] { return m_cadastro->LePercentuais(tabela, &percentuais); };
  const HRESULT resultado = repete ? RepeteLiberando(chamada) : LiberaSeFalhou(chamada());
  if (resultado != S_OK)
    return resultado;
  MapeiaTabelaPercentuais(percentuais, registro);
  return S_OK;
}

HRESULT CDadosCFRT::LeCFRT(QVCFRT* registro) {
  if (!Inicializado())
    return CFRT_NAO_INICIALIZADO;
  // Saved now because LimpaCFRT later erases it from the record, which serves as both input and
  // output.
  const LONG numeroConta = registro->numeroConta;
  if (numeroConta == 0 && Vazio(registro->chave) && Vazio(registro->classificacao))
    return CFRT_CHAVE_DESCONHECIDA;

  // The key.
  LONG chave = 0;
  // Stays all zeros when the object uses its own codes and a number was given: that number is then
  // the register code itself and the plan server is not asked.
  _RegContaPS conta{};
  if (numeroConta > 0) {
    chave = numeroConta;
    if (!CodigosProprios()) {
      const HRESULT resultado = RepeteLiberando([&] { return m_plano->Le(chave, &conta); });
      if (FAILED(resultado))
        return resultado;
      // Failures are passed on as they are, while a positive answer from the plan server is turned
      // into the unknown-key result.
      if (resultado != S_OK)
        return CFRT_CHAVE_DESCONHECIDA;
    }
  } else {
    // The key text takes precedence, and the classification is searched only when the key is
    // empty. The length is bounded by the size of the chosen field, so a full field without a
    // terminator is not overrun.
    const char* const texto = Vazio(registro->chave) ? registro->classificacao : registro->chave;
    const std::size_t tamanho = Vazio(registro->chave) ? sizeof registro->classificacao : sizeof registro->chave;
    const BstrPtr textoChave(ConverteParaBSTR(texto, static_cast<int>(strnlen(texto, tamanho))));
    LONG numero = 0;
    const HRESULT resultado =
        RepeteLiberando([&] { return m_plano->BuscaContaTexto(textoChave.get(), &numero, &conta); });
    if (FAILED(resultado))
      return resultado;
    if (resultado != S_OK)
      return CFRT_CHAVE_DESCONHECIDA;
    // With own codes the number found is the register code. Otherwise `chave` stays 0 and the code
    // comes from the account record through MapeiaConta.
    if (CodigosProprios())
      chave = numero;
  }

  // Up to here a failed lookup leaves the caller's record untouched. From here on the keys are
  // gone, and a failure leaves a partly filled record.
  LimpaCFRT(registro);
  if (CodigosProprios())
    registro->codigoCadastro = chave;
  else
    MapeiaConta(conta, registro);

  const LONG codigo = registro->codigoCadastro;
  // An account without a register code is a valid result: the record carries only the account's
  // data, marked 'A', and the register is not read.
  if (codigo == 0) {
    registro->situacao = 'A';
    return S_OK;
  }

  REG_CFRT_PRINCIPAL principal{};
  // This read alone is given the person's code; the sub-record reads below pass 0, so keep it
  // ahead of them. An answer other than S_OK ends the method before anything is mapped from it.
  HRESULT resultado = RepeteLiberando([&] { return m_cadastro->LePrincipal(codigo, &principal); });
  if (resultado != S_OK)
    return resultado;
  MapeiaCadastro(principal, registro);
  CopiaDoServidor(CAMPOS_PRINCIPAL_LECFRT, &principal, registro);
  if (CodigosProprios()) {
    CopiaDoServidor(CAMPOS_PRINCIPAL_PROPRIOS, &principal, registro);
    // With own codes, account number and register code are the same value. These assignments
    // follow the table copies so that they have the last word, and codigoTexto is copied from the
    // key those copies left.
    registro->numeroConta = chave;
    registro->codigoCadastro = chave;
    std::memset(registro->classificacao, 0, sizeof registro->classificacao);
    registro->byte274 = principal.byte220;
    CopiaLimitada(registro->chave, registro->codigoTexto, sizeof registro->codigoTexto);
  }

  resultado = LePercentuais(principal, registro, true);
  if (resultado != S_OK)
    return resultado;

  // Sub-records: a failure stops the read; a positive answer of these is
  // not looked at.
  const bool fisica = (principal.tipo & CFRT_PESSOA_FISICA) != 0;
  // Declared outside the branches because they are read here but mapped only at the end, after the
  // address and texts.
  REG_CFRT_PESSOA pessoa{};
  REG_CFRT_PESSOA2 pessoa2{};
  REG_CFRT_EMPRESA empresa{};
  bool temPessoa2 = false;
  if (fisica) {
    resultado = RepeteLiberando([&] { return m_cadastro->LePessoa(0, &pessoa); });
    if (FAILED(resultado))
      return resultado;
    temPessoa2 = pessoa.quantidade2 > 0;
    if (temPessoa2) {
      resultado = RepeteLiberando([&] { return m_cadastro->LePessoa2(0, &pessoa2); });
      if (FAILED(resultado))
        return resultado;
    }
  } else {
    resultado = RepeteLiberando([&] { return m_cadastro->LeEmpresa(0, &empresa); });
    if (FAILED(resultado))
      return resultado;
  }

  REG_CFRT_23 registro23{};
  resultado = RepeteLiberando([&] { return m_cadastro->LeRegistro23(0, &registro23); });
  if (FAILED(resultado))
    return resultado;
  MapeiaRegistro23(registro23, registro);
  // The person's record tells whether this sub-record exists, so the server is asked only when the
  // count is positive.
  if (principal.quantidade29 > 0) {
    REG_CFRT_29 registro29{};
    resultado = RepeteLiberando([&] { return m_cadastro->LeRegistro29(0, &registro29); });
    if (FAILED(resultado))
      return resultado;
    MapeiaRegistro29(registro29, registro);
  }

  REG_CFRT_ENDERECO endereco{};
  resultado = RepeteLiberando([&] { return m_cadastro->LeEndereco(0, &endereco); });
  // Unlike the person, company and 23 reads above, a positive answer here also ends the method and
  // is returned to the caller. The texts read below follows the same rule.
  if (resultado != S_OK)
    return resultado;
  MapeiaEndereco(endereco, registro);
  if (endereco.quantidadeTextos > 0) {
    REG_CFRT_TEXTOS textos{};
    resultado = RepeteLiberando([&] { return m_cadastro->LeTextos(0, &textos); });
    if (resultado != S_OK)
      return resultado;
    MapeiaTextos(textos, registro);
  }

  if (fisica) {
    MapeiaPessoaFisica(pessoa, registro);
    if (temPessoa2)
      MapeiaComplementoPessoa(pessoa2, registro);
  } else {
    MapeiaPessoaJuridica(empresa, registro);
  }
  return S_OK;
}

void CDadosCFRT::EncerraLote() {
  // A null m_codigosLote is what marks that no batch is open. m_itemLote points into the buffer
  // freed here, so the two must be dropped together.
  m_codigosLote = nullptr;
  m_proximoCodigoLote = nullptr;
  m_restantesLote = 0;
  m_restantesBloco = 0;
  m_slotsLote.reset();
  m_bufferLote.reset();
  m_itemLote = nullptr;
}

// Delivers one person per call; the caller repeats the call with the same `codigos` pointer, once
// per code. The array is not copied, so it must stay alive and unchanged until the batch ends.
// `quantidade` counts only on the call that opens the batch. After the last person the state is
// cleared, so one more call with the same pointer starts again from the first code.
HRESULT CDadosCFRT::LeCFRTLote(WORD quantidade, const CODIGO_LOTE_CFRT* codigos, QVCFRT* registro) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  if (quantidade == 0 || codigos == nullptr) {
    LimpaCFRT(registro);
    return S_OK;
  }

  // A batch is recognised by the address of its codes: a different pointer abandons the open one
  // and starts anew.
  if (m_codigosLote != nullptr && m_codigosLote != codigos)
    EncerraLote();
  if (m_codigosLote == nullptr) {
    m_codigosLote = codigos;
    m_proximoCodigoLote = codigos;
    m_restantesLote = quantidade;
    m_restantesBloco = 0;
    m_slotsLote = std::make_unique<LONG[]>(CODIGOS_POR_BLOCO);
    m_bufferLote = std::make_unique<REG_CFRT_LOTE[]>(CODIGOS_POR_BLOCO);
  }

  if (m_restantesBloco == 0) {
    const LONG pedidos = m_restantesLote < CODIGOS_POR_BLOCO ? m_restantesLote : CODIGOS_POR_BLOCO;
    // Slots beyond the codes left are set to 0: with 5 codes remaining, slots 0 to 4 are filled
    // and 5 to 19 are zero.
    for (LONG i = 0; i < CODIGOS_POR_BLOCO; ++i)
      m_slotsLote[i] = i < pedidos ? m_proximoCodigoLote[i].codigo : 0;
    m_proximoCodigoLote += pedidos;
    const HRESULT resultado = m_cadastro->LeLote(CODIGOS_POR_BLOCO, m_slotsLote.get(), m_bufferLote.get());
    if (FAILED(resultado)) {
      // Closing the batch means that a later call with the same codes restarts at the first one,
      // not at the block that failed.
      EncerraLote();
      LiberaServidores();
      return resultado;
    }
    // Slots are checked after the call, and an item whose slot is 0 has its first four bytes
    // cleared. Such an item still counts in the block if it belongs to a requested code.
    for (LONG i = 0; i < CODIGOS_POR_BLOCO; ++i)
      if (m_slotsLote[i] == 0)
        std::memset(&m_bufferLote[i], 0, 4);
    m_restantesBloco = pedidos;
    m_itemLote = m_bufferLote.get();
  }

  const REG_CFRT_LOTE& item = *m_itemLote;
  LimpaCFRT(registro);
  MapeiaItemLote(item.cabecalho, registro);
  MapeiaCadastro(item.principal, registro);
  const HRESULT percentuais = LePercentuais(item.principal, registro, false);
  // Only a failure ends the batch; a positive answer lets the person be delivered without mapped
  // percentages.
  if (FAILED(percentuais)) {
    EncerraLote();
    return percentuais;
  }
  // tipoPessoa was cleared with the record and is set by MapeiaCadastro, which must therefore run
  // before this test.
  if (registro->tipoPessoa == 'F') {
    MapeiaPessoaFisica(item.pessoa, registro);
    if (item.pessoa.quantidade2 > 0)
      MapeiaComplementoPessoa(item.pessoa2, registro);
  } else {
    MapeiaPessoaJuridica(item.empresa, registro);
  }
  MapeiaEndereco(item.endereco, registro);
  if (item.endereco.quantidadeTextos > 0)
    MapeiaTextos(item.textos, registro);
  MapeiaRegistro23(item.registro23, registro);
  MapeiaRegistro29(item.registro29, registro);

  // When the block counter reaches 0 with codes still left, the next call loads another block and
  // points m_itemLote back to the start of the buffer.
  --m_restantesBloco;
  if (--m_restantesLote == 0)
    EncerraLote();
  else
    ++m_itemLote;
  return S_OK;
}
