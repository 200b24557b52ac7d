/*
 * Gives the panel one view over two record layouts, a title and a treasury entry. SetTitulo or
 * SetLancamento copies a record in and sets m_lancamento, which the readers then test to choose
 * the record they answer from. Fields without a declared name are reached by byte position.
 * GravaCabecalho is static and writes to the caller's record, so a loaded copy does not see the
 * new header until the record is set again.
 */
#include "ui/classification/DlgClassificacaoDocumento.h"

#include <cstring>
#include <type_traits>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"

namespace {

// Positions the records' declarations leave unnamed.
constexpr std::size_t TITULO_QTDE_GERENCIAIS = 352;
// These positions count bytes from the start of the record and depend on its exact layout; a
// change to the record's fields or packing must be carried over here.
constexpr std::size_t TITULO_REGRA_GRADE = 466;
constexpr std::size_t LANCAMENTO_DOCUMENTO_CONTABIL = 36;
constexpr std::size_t LANCAMENTO_ORIGEM = 60;
constexpr std::size_t LANCAMENTO_DATA_CONTABIL = 94;
constexpr std::size_t LANCAMENTO_QTDE_GERENCIAIS = 120;
constexpr std::size_t LANCAMENTO_TIPO_ORIGEM = 147;

// Origin codes of a title: left editable, or with editable lines only.
constexpr BYTE ORIGENS_EDITAVEIS[] = {0, 4, 17};
constexpr BYTE PRIMEIRA_ORIGEM_SO_LINHAS = 33;
constexpr BYTE ULTIMA_ORIGEM_SO_LINHAS = 36;
constexpr BYTE LANCAMENTO_ORIGEM_EDITAVEL = 24;
// The mask is 120: a tipoRetencao of 17 (16 + 1) matches through its 16, while 7 (4 + 2 + 1) does
// not match.
constexpr BYTE BITS_RETENCAO_GRADE = 8 | 16 | 32 | 64;
constexpr int TAMANHO_DOCUMENTO = 8;

// Copying the bytes avoids a misaligned or wrongly typed pointer access. There is no bounds check,
// so posicao plus the size of T must stay inside the record.
template <class T, class Registro>
T Le(const Registro& registro, std::size_t posicao)
{
  static_assert(std::is_trivially_copyable_v<T>);
  T valor{};
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&registro) + posicao, sizeof valor);
  return valor;
}

// T is deduced from the argument, so the argument's type decides how many bytes are overwritten: a
// LONG writes 4, a WORD writes 2. Passing a wider type would spill into the next field.
template <class T, class Registro>
void Grava(Registro& registro, std::size_t posicao, T valor)
{
  std::memcpy(reinterpret_cast<BYTE*>(&registro) + posicao, &valor, sizeof valor);
}

}  // namespace

void DocumentoClassificacao::SetTitulo(const tagREG_RECPAGPS& titulo)
{
  Limpa();
  m_titulo = titulo;
}

void DocumentoClassificacao::SetLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  Limpa();
  m_entrada = lancamento;
  // Set after Limpa, which turns the flag back to false.
  m_lancamento = true;
}

void DocumentoClassificacao::Limpa()
{
  m_titulo = {};
  m_entrada = {};
  m_lancamento = false;
}

LONG DocumentoClassificacao::Numero() const { return m_lancamento ? m_entrada.numero : m_titulo.numero; }
CY DocumentoClassificacao::Valor() const
{
  if (m_lancamento) return m_entrada.valor;
  return m_titulo.valorTitulo;
}
WORD DocumentoClassificacao::Emissao() const { return m_lancamento ? m_entrada.dataLancamento : m_titulo.emissao; }

WORD DocumentoClassificacao::DataContabil() const
{
  return m_lancamento ? Le<WORD>(m_entrada, LANCAMENTO_DATA_CONTABIL) : m_titulo.dataContabil;
}

WORD DocumentoClassificacao::Grade() const { return m_lancamento ? m_entrada.gradeContabil : m_titulo.gradeContabil; }
WORD DocumentoClassificacao::Filial() const { return m_lancamento ? m_entrada.filial : m_titulo.filial; }

LONG DocumentoClassificacao::DocumentoContabil() const
{
  return m_lancamento ? Le<LONG>(m_entrada, LANCAMENTO_DOCUMENTO_CONTABIL) : m_titulo.documentoContabil;
}

CString DocumentoClassificacao::TextoDocumentoContabil() const
{
  CString texto;
  // An entry without an accounting number shows its own document text, read up to 12 bytes and
  // then cut to 8: "NF1234567890" becomes "NF123456". A title without one shows "0".
  if (m_lancamento && DocumentoContabil() == 0) {
    constexpr std::size_t TEXTO_DOCUMENTO = 12;
    texto = CString(m_entrada.numeroDocumento,
                    static_cast<int>(strnlen(m_entrada.numeroDocumento, TEXTO_DOCUMENTO)));
  } else {
    texto.Format("%ld", static_cast<long>(DocumentoContabil()));
  }
  return texto.Left(TAMANHO_DOCUMENTO);
}

DWORD DocumentoClassificacao::CodigoMensal() const
{
  return MontaCodigoMensal(DataParaMesAno(Emissao()), static_cast<DWORD>(Numero()));
}

WORD DocumentoClassificacao::ContaUnica() const { return m_lancamento ? m_entrada.contaContabil : m_titulo.contaContabil; }

WORD DocumentoClassificacao::ContaGerencialUnica() const
{
  return m_lancamento ? m_entrada.contaGerencial : m_titulo.contaGerencial;
}

WORD DocumentoClassificacao::FilialContaUnica() const
{
  return m_lancamento ? m_entrada.filialConta : m_titulo.filialConta;
}

WORD DocumentoClassificacao::QtdeContabeisArmazenadas() const
{
  return m_lancamento ? m_entrada.quantidadeContabeis : m_titulo.quantidadeContabeis;
}

WORD DocumentoClassificacao::QtdeGerenciaisArmazenadas() const
{
  return m_lancamento ? Le<WORD>(m_entrada, LANCAMENTO_QTDE_GERENCIAIS) : Le<WORD>(m_titulo, TITULO_QTDE_GERENCIAIS);
}

bool DocumentoClassificacao::Previsao() const { return (m_lancamento ? m_entrada.previsao : m_titulo.previsao) == 'S'; }

bool DocumentoClassificacao::Travado() const
{
  // Either byte is enough to lock a title; an entry is never locked.
  return !m_lancamento && (m_titulo.substituido == 'S' || m_titulo.indicadorOcorrencia == 'S');
}

BYTE DocumentoClassificacao::Transacao() const { return m_lancamento ? m_entrada.transacao : 0; }

bool DocumentoClassificacao::Editavel() const
{
  // An entry is editable when it is new, has no origin number, or has the one origin type that is
  // accepted.
  if (m_lancamento)
    return m_entrada.numero == 0 || Le<LONG>(m_entrada, LANCAMENTO_ORIGEM) == 0 ||
           Le<BYTE>(m_entrada, LANCAMENTO_TIPO_ORIGEM) == LANCAMENTO_ORIGEM_EDITAVEL;
  if (m_titulo.numero == 0) return true;
  // marcaNaoCopiada is read as the title's origin code. Code 17 makes the whole title editable, 33
  // to 36 leave just its lines open through SoLinhas, and a code such as 20 allows neither.
  for (const BYTE origem : ORIGENS_EDITAVEIS)
    if (m_titulo.marcaNaoCopiada == origem) return true;
  return false;
}

bool DocumentoClassificacao::SoLinhas() const
{
  return !m_lancamento && m_titulo.marcaNaoCopiada >= PRIMEIRA_ORIGEM_SO_LINHAS &&
         m_titulo.marcaNaoCopiada <= ULTIMA_ORIGEM_SO_LINHAS;
}

bool DocumentoClassificacao::GradeBloqueada() const
{
  // The kind of title is not tested here; CalculaHabilitacao applies the result to kind 2 alone.
  // Once the title has a template, the block no longer holds.
  return !m_lancamento && Le<char>(m_titulo, TITULO_REGRA_GRADE) == 'S' &&
         (m_titulo.tipoRetencao & BITS_RETENCAO_GRADE) != 0 && m_titulo.gradeContabil == 0;
}

void DocumentoClassificacao::GravaCabecalho(tagREG_RECPAGPS& titulo, WORD grade, LONG documentoContabil,
                                            WORD dataContabil)
{
  titulo.gradeContabil = grade;
  titulo.documentoContabil = documentoContabil;
  titulo.dataContabil = dataContabil;
}

void DocumentoClassificacao::GravaCabecalho(tagREG_TESOURARIAPS& lancamento, WORD grade, LONG documentoContabil,
                                            WORD dataContabil)
{
  lancamento.gradeContabil = grade;
  // Both arguments already have the width of their fields, LONG and WORD, as Grava requires.
  Grava(lancamento, LANCAMENTO_DOCUMENTO_CONTABIL, documentoContabil);
  Grava(lancamento, LANCAMENTO_DATA_CONTABIL, dataContabil);
}
