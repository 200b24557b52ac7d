/*
 * Turns the accounting and management lines of a CContaFin into a text with one field per line,
 * and back. MontaTexto walks both arrays once and writes through EscritorTexto; SetTexto and
 * AdicionaTexto share LeTexto, which takes the fields off the front of the text through
 * LeitorTexto. The text has no field names: the order of the calls is the format, so writer and
 * reader must change together. ComparaTexto reads the text into a temporary holder and compares
 * the two holders.
 */
#include "data/TextoClassificacao.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "data/CContaFin.h"
#include "framework/CodigoMensal.h"
#include "framework/Conversoes.h"
#include "win32/Crt.h"

namespace {

constexpr WORD kPassoContabeis = 30;
constexpr WORD kPassoGerenciais = 100;
// Positions are held in a WORD; LeTexto stops at 65535 lines so that its counters cannot wrap to
// 0.
constexpr WORD kMaximoLinhas = std::numeric_limits<WORD>::max();

bool ComecaCom(std::string_view linha, char marca) { return !linha.empty() && linha.front() == marca; }

// Consecutive fields of a text being read.
class LeitorTexto {
public:
  // Only views the text: the characters must outlive the reader, as `multibyte` does in LeTexto.
  explicit LeitorTexto(std::string_view texto) : m_resto(texto) {}

  std::string_view Linha() { return ExtraiLinha(m_resto); }
  // At the end of the text the line is empty and the field reads as 0, so a text cut short gives
  // zeros, not an error.
  LONG Inteiro() { return LeInteiroTexto(Linha()); }
  CY Currency()
  {
    CY valor{};
    ConverteParaCY(CString(Linha()), &valor);  // no digits or too large: 0
    return valor;
  }
  // The rest of the text up to and including its first CR; none when no CR
  // is left.
  std::optional<std::string_view> Complemento()
  {
    // Searches for CR rather than a line end because a complement may hold LF.
    const std::size_t fim = m_resto.find('\r');
    if (fim == std::string_view::npos)
      return std::nullopt;
    const std::string_view complemento = m_resto.substr(0, fim + 1);
    m_resto.remove_prefix(fim + 1);
    return complemento;
  }

private:
  std::string_view m_resto;
};

// Fields of the text being written, each closed by LF.
class EscritorTexto {
public:
  void Inteiro(LONG valor)
  {
    char digitos[16];
    m_texto += _ltoa(valor, digitos, 10);
    m_texto += '\n';
  }
  void Currency(CY valor)
  {
    m_texto += TextoCurrency(valor).Texto();
    m_texto += '\n';
  }
  void Marca(char marca)
  {
    m_texto += marca;
    m_texto += '\n';
  }
  // Closed by its own CR, which is added when the text lacks it.
  void Complemento(const CString& complemento)
  {
    m_texto += complemento.Texto();
    if (m_texto.back() != '\r')
      m_texto += '\r';
  }
  // The last LF becomes CR unless the text already ends with CR.
  const std::string& Fecha()
  {
    if (!m_texto.empty() && m_texto.back() != '\r') {
      const std::size_t ultimo = m_texto.rfind('\n');
      if (ultimo != std::string::npos)
        m_texto[ultimo] = '\r';
    }
    return m_texto;
  }

private:
  std::string m_texto;
};

// Bytes above 127 go out negative, and the cast to BYTE in LeTexto restores them: 200 is written
// as -56 and read as 200.
LONG Assinado(BYTE valor) { return static_cast<signed char>(valor); }

}  // namespace

std::string_view ExtraiLinha(std::string_view& texto)
{
  // LF wins even when a CR comes before it: "a\rb\nc" gives "a\rb" and leaves "c".
  std::size_t fim = texto.find('\n');
  if (fim == std::string_view::npos)
    fim = texto.find('\r');
  if (fim == std::string_view::npos)
    return {};
  const std::string_view linha = texto.substr(0, fim);
  texto.remove_prefix(fim + 1);
  return linha;
}

CString ExtraiLinha(CString& texto)
{
  const std::string inteiro = texto.Texto();
  std::string_view resto(inteiro);
  const CString linha(ExtraiLinha(resto));
  texto = CString(resto);
  return linha;
}

LONG LeInteiroTexto(std::string_view texto)
{
  bool negativo = false;
  if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) {
    negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  // One above the LONG maximum, so that "-2147483648" keeps its value. Holding at this limit after
  // each digit also keeps the LONGLONG from overflowing on long input.
  constexpr LONGLONG kLimite = std::numeric_limits<LONG>::max() + 1LL;
  LONGLONG valor = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9')
      break;
    valor = std::min(valor * 10 + (c - '0'), kLimite);
  }
  if (negativo)
    return static_cast<LONG>(-valor);
  return static_cast<LONG>(std::min<LONGLONG>(valor, std::numeric_limits<LONG>::max()));
}

CString TextoCurrency(CY valor)
{
  CString texto;
  ConverteParaString(valor, &texto);
  const int ponto = texto.Find('.');
  if (ponto >= 0)
    texto.SetAt(ponto, ',');
  return texto;
}

// The caller owns the resulting BSTR; a text already in *texto is overwritten, not freed.
void CContaFin::MontaTexto(BSTR* texto)
{
  if (!texto)
    return;
  EscritorTexto escritor;
  WORD cursor = 0;
  for (WORD i = 0; i < m_qtdeContabeis; ++i) {
    const REG_ZR_CONTABIL& linha = m_contabeis[i];
    escritor.Inteiro(Assinado(linha.cTipo));
    escritor.Currency(linha.vValor);
    escritor.Currency(linha.vValorNota);
    // The casts keep all 32 bits, so a code above the LONG maximum travels as a negative number
    // and comes back whole in LeTexto.
    escritor.Inteiro(static_cast<LONG>(MontaCodigoMensal(linha.iMesAno, static_cast<DWORD>(linha.lNumero))));
    escritor.Inteiro(linha.iConta);
    escritor.Inteiro(linha.iHistorico);
    escritor.Inteiro(linha.iFilial);
    escritor.Inteiro(Assinado(linha.cAuxiliar));
    escritor.Inteiro(Assinado(linha.cContabilizaBaixa));
    if (!m_complementos.IsEmpty()) {
      const CString complemento = GetComplemento(i);
      if (!complemento.IsEmpty()) {
        escritor.Marca('C');
        escritor.Complemento(complemento);
      }
    }
    for (; cursor < m_qtdeGerenciais; ++cursor) {
      REG_ZR_GERENCIAL& gerencial = m_gerenciais[cursor];
      if (gerencial.iConta != linha.iConta || (gerencial.lLinha != 0 && gerencial.lLinha != i + 1))
        break;
      if (gerencial.cSequencia == 0)
        gerencial.cSequencia = 1;
      escritor.Marca('G');
      escritor.Currency(gerencial.vValor);
      escritor.Currency(gerencial.vValorNota);
      escritor.Currency(gerencial.vPercentual);
      escritor.Inteiro(gerencial.iContaGerencial);
      escritor.Inteiro(linha.iConta);
      escritor.Inteiro(gerencial.cSequencia);
      escritor.Inteiro(gerencial.lLinha);
    }
  }
  *texto = CString(std::string_view(escritor.Fecha())).AllocSysString();
}

void CContaFin::SetTexto(BSTR texto) { LeTexto(texto, false); }

void CContaFin::AdicionaTexto(BSTR texto) { LeTexto(texto, true); }

void CContaFin::LeTexto(BSTR texto, bool adiciona)
{
  const CString multibyte(static_cast<const OLECHAR*>(texto));
  if (multibyte.IsEmpty()) {
    if (!adiciona)
      Inicializa(0, 0);
    return;
  }
  // Adding to a holder without room for accounting lines starts it afresh, as SetTexto does.
  if (!adiciona || m_contabeis.empty())
    Inicializa(kPassoContabeis, kPassoGerenciais);

  LeitorTexto leitor(multibyte.Texto());
  std::string_view linha = leitor.Linha();
  while (!linha.empty() && m_qtdeContabeis < kMaximoLinhas) {
    const WORD posicao = m_qtdeContabeis++;
    if (posicao >= m_contabeis.size())
      Aumenta('C', kPassoContabeis);
    // Taken after Aumenta, since growing may move the array; growing 'G' further down leaves it in
    // place.
    REG_ZR_CONTABIL& contabil = m_contabeis[posicao];
    contabil.cTipo = static_cast<BYTE>(LeInteiroTexto(linha));
    contabil.vValor = leitor.Currency();
    contabil.vValorNota = leitor.Currency();
    const DWORD codigo = static_cast<DWORD>(leitor.Inteiro());
    contabil.lNumero = static_cast<LONG>(GetNumeroCodigoMensal(codigo));
    contabil.iMesAno = GetMesAnoCodigoMensal(codigo);
    contabil.iConta = static_cast<WORD>(leitor.Inteiro());
    contabil.iHistorico = static_cast<WORD>(leitor.Inteiro());
    contabil.iFilial = static_cast<WORD>(leitor.Inteiro());
    contabil.cAuxiliar = static_cast<BYTE>(leitor.Inteiro());
    contabil.cContabilizaBaixa = static_cast<BYTE>(leitor.Inteiro());

    // Reads one line ahead: 'C' or 'G' continues this accounting line, another text is the type of
    // the next one, and an empty line ends the reading.
    linha = leitor.Linha();
    if (ComecaCom(linha, 'C')) {
      const std::optional<std::string_view> complemento = leitor.Complemento();
      if (!complemento)
        return;
      AdicionaComplemento(posicao, CString(*complemento));
      linha = leitor.Linha();
    }
    bool primeiro = true;
    for (; ComecaCom(linha, 'G'); linha = leitor.Linha()) {
      if (m_qtdeGerenciais == kMaximoLinhas)
        return;
      const WORD posicaoGerencial = m_qtdeGerenciais++;
      if (primeiro)
        contabil.lPrimeiroGerencial = posicaoGerencial;
      primeiro = false;
      if (posicaoGerencial >= m_gerenciais.size())
        Aumenta('G', kPassoGerenciais);
      REG_ZR_GERENCIAL& gerencial = m_gerenciais[posicaoGerencial];
      gerencial.vValor = leitor.Currency();
      gerencial.vValorNota = leitor.Currency();
      gerencial.vPercentual = leitor.Currency();
      gerencial.iContaGerencial = static_cast<WORD>(leitor.Inteiro());
      gerencial.iConta = static_cast<WORD>(leitor.Inteiro());
      gerencial.cSequencia = static_cast<BYTE>(leitor.Inteiro());
      const LONG lido = leitor.Inteiro();
      gerencial.lLinha = adiciona ? posicao + 1 : lido;
      ++contabil.iQtdeGerencial;
    }
  }
}

int CContaFin::ComparaTexto(BSTR texto) const
{
  CContaFin lida;
  lida.SetTexto(texto);
  return Compara(lida);
}
