// Registered columns and the lines built from them. Without a builder (none
// made yet, or ended by Finaliza after a failed lookup) the line operations
// do nothing.
#include "reportserver/core/CRelatorioBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/CTimer.h"

namespace {

// Texts of kinds 1 and 8 reach the builder cut to this many characters.
constexpr std::size_t MAXIMO_TEXTO_CAMPO = 511;
// The text buffer of a line's values.
constexpr std::size_t TAMANHO_BUFFER_TEXTO = 512;

// The bytes handed to the builder for one value: the value at the start of
// a zeroed buffer that holds at least `tamanho` bytes, so the builder never
// reads past what the value left.
class BufferCampo {
 public:
  // Takes the larger of the two sizes: a natural size of 512 with a column width of 600 makes 600
  // bytes, so sending the full width stays inside the buffer.
  BufferCampo(std::size_t natural, WORD tamanho) : m_bytes(std::max<std::size_t>(natural, tamanho), '\0') {}
  void Copia(const void* valor, std::size_t tamanho)
  {
    std::memcpy(m_bytes.data(), valor, std::min(tamanho, m_bytes.size()));
  }
  // The pointer is good only while this object lives.
  const char* Dados() const { return m_bytes.data(); }

 private:
  std::vector<char> m_bytes;
};

// The text of a stored value; empty when the column's kind changed after
// the value was set.
CString TextoDoValor(const std::variant<std::monostate, CString, WORD, LONG, CY>& valor)
{
  const CString* texto = std::get_if<CString>(&valor);
  return texto != nullptr ? *texto : CString();
}

}  // namespace

std::string CRelatorioBase::ChaveCampo(WORD campo)
{
  CString chave;
  // Pads to four digits, so 7 becomes "0007". Each access to m_mapCampos has to build its key
  // here, or the same column would be missed.
  chave.Format("%04d", static_cast<int>(campo));
  return chave.Texto();
}

void CRelatorioBase::SetTotalCamposRelatorio(WORD quantidade, const REG_CAMPO_RELATORIO* campos)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::SetTotalCamposRelatorio");
  // The count is kept as given, even when `campos` is null or repeats a number. In the map the
  // last of two equal numbers wins.
  m_lTotalCampos = quantidade;
  m_mapCampos.clear();
  for (WORD i = 0; i < quantidade && campos != nullptr; ++i)
    m_mapCampos[ChaveCampo(campos[i].wCampo)] = campos[i];
}

void CRelatorioBase::AlteraCampoRelatorio(REG_CAMPO_RELATORIO campo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AlteraCampoRelatorio");
  // Replaces the column or adds it when it is new; m_lTotalCampos does not change.
  m_mapCampos[ChaveCampo(campo.wCampo)] = campo;
}

BOOL CRelatorioBase::ProcuraCampo(WORD campo, REG_CAMPO_RELATORIO** descritor)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ProcuraCampo");
  const auto achado = m_mapCampos.find(ChaveCampo(campo));
  if (achado == m_mapCampos.end())
    return FALSE;
  // Points into the map itself, so a change made through it alters the registered column. The
  // pointer dies when SetTotalCamposRelatorio clears the map.
  if (descritor != nullptr)
    *descritor = &achado->second;
  return TRUE;
}

void CRelatorioBase::ComecaLinha()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ComecaLinha");
  if (!m_pMontaRelatorio)
    return;
  // Main and subordinate lines share the stored values and the column count, so starting either
  // one drops what was set for the other.
  m_mapValoresLinha.clear();
  m_pMontaRelatorio->InicializaLinha();
  m_lQtdeCamposLinha = m_pMontaRelatorio->GetQtdeCampos();
}

void CRelatorioBase::ComecaLinhaSubordinada()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ComecaLinhaSubordinada");
  if (!m_pMontaRelatorio)
    return;
  m_mapValoresLinha.clear();
  m_pMontaRelatorio->InicializaLinhaSubordinada();
  m_lQtdeCamposLinha = m_pMontaRelatorio->GetQtdeCampos();
}

void CRelatorioBase::SetCampo(WORD campo, const void* valor)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::SetCampo");
  REG_CAMPO_RELATORIO* descritor = nullptr;
  if (!ProcuraCampo(campo, &descritor))
    return;
  ValorLinha& guardado = m_mapValoresLinha[campo];
  // Emptied first, so a column set again with null, or whose kind is not listed below, does not
  // keep its old value. It is then sent as a blank.
  guardado = std::monostate{};
  if (valor == nullptr)
    return;
  // The registered kind alone decides how the pointer is read: CString for the texts, WORD for
  // CAMPO_USHORT and CAMPO_DATA, LONG for CAMPO_LONG and CY for the two money kinds. The caller
  // has to pass exactly that type.
  switch (descritor->wTipo) {
    case CAMPO_TEXTO:
    case CAMPO_TEXTO_LIVRE:
    case CAMPO_DATA_TEXTO:
      guardado = *static_cast<const CString*>(valor);
      break;
    case CAMPO_USHORT:
    case CAMPO_DATA:
      guardado = *static_cast<const WORD*>(valor);
      break;
    case CAMPO_LONG:
      guardado = *static_cast<const LONG*>(valor);
      break;
    case CAMPO_MOEDA:
    case CAMPO_MOEDA_4:
      guardado = *static_cast<const CY*>(valor);
      break;
    default:
      break;
  }
}

// Comes after ComecaLinha, which sets the column count, and after the SetCampo calls, and before
// TerminaLinha, which drops the values.
bool CRelatorioBase::MontaLinha(bool comDetalhes)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::MontaLinha");
  return AdicionaCamposDaLinha(false, comDetalhes);
}

bool CRelatorioBase::MontaLinhaSubordinada(bool comDetalhes)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::MontaLinhaSubordinada");
  return AdicionaCamposDaLinha(true, comDetalhes);
}

// Does not test the builder; the caller must have done so.
void CRelatorioBase::AdicionaNaLinha(const void* valor, WORD tamanho, bool subordinada)
{
  if (subordinada)
    m_pMontaRelatorio->AdicionaSubordinada(valor, tamanho);
  else
    m_pMontaRelatorio->Adiciona(valor, tamanho);
}

bool CRelatorioBase::AdicionaCamposDaLinha(bool subordinada, bool comDetalhes)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaCamposDaLinha");
  if (!m_pMontaRelatorio)
    return true;
  // A column marked for the first or the second pass is sent in that pass only, and one with any
  // other mark is sent in both. Inside a pass the order is that of the builder's chosen columns.
  for (WORD passada = 0; passada < 2; ++passada) {
    for (LONG i = 0; i < m_lQtdeCamposLinha; ++i) {
      WORD numero = 0;
      m_pMontaRelatorio->GetCampoEscolhido(static_cast<WORD>(i), &numero);
      const auto registrado = m_mapCampos.find(ChaveCampo(numero));
      // A chosen column that was never registered sends neither bytes nor detail.
      if (registrado == m_mapCampos.end())
        continue;
      const REG_CAMPO_RELATORIO campo = registrado->second;
      if ((campo.wPassada == PASSADA_SEGUNDA && passada == 0) || (campo.wPassada == PASSADA_PRIMEIRA && passada == 1))
        continue;

      const auto valor = m_mapValoresLinha.find(campo.wCampo);
      if (valor == m_mapValoresLinha.end() || std::holds_alternative<std::monostate>(valor->second)) {
        // A column without a value still takes its place, as one space. Its detail says text of
        // width 1, whatever the registered kind and width, so that it matches the byte sent.
        AdicionaNaLinha(" ", 1, subordinada);
        if (comDetalhes) {
          if (subordinada)
            m_pMontaRelatorio->AdicionaDetalheSubordinada(campo.wCampo, CAMPO_TEXTO, 1, 0, TRUE);
          else
            m_pMontaRelatorio->AdicionaDetalhe(campo.wCampo, CAMPO_TEXTO, 1, 0, m_bDetalheCampos);
        }
        continue;
      }

      WORD tamanhoDetalhe = campo.wTamanho;
      switch (campo.wTipo) {
        case CAMPO_TEXTO:
        case CAMPO_DATA_TEXTO: {
          const CString texto = TextoDoValor(valor->second);
          BufferCampo buffer(TAMANHO_BUFFER_TEXTO, campo.wTamanho);
          // At most 511 characters in 512 bytes or more leave a zero at the end of the buffer.
          // With width 10 a text of 30 is copied whole but only its first 10 bytes are sent; with
          // width 600 the rest is zeros.
          buffer.Copia(static_cast<const char*>(texto),
                       std::min<std::size_t>(static_cast<std::size_t>(texto.GetLength()), MAXIMO_TEXTO_CAMPO));
          AdicionaNaLinha(buffer.Dados(), campo.wTamanho, subordinada);
          break;
        }
        case CAMPO_TEXTO_LIVRE: {
          const CString texto = TextoDoValor(valor->second);
          if (subordinada) {
            // Free text is not held to 511 characters: the buffer takes the whole text and a zero,
            // or the column width if that is larger.
            BufferCampo buffer(static_cast<std::size_t>(texto.GetLength()) + 1, campo.wTamanho);
            buffer.Copia(static_cast<const char*>(texto), static_cast<std::size_t>(texto.GetLength()));
            AdicionaNaLinha(buffer.Dados(), campo.wTamanho, true);
          } else {
            // On the main line the text goes out directly with size 0 and the column width is not
            // used.
            AdicionaNaLinha(static_cast<const char*>(texto), 0, false);
          }
          tamanhoDetalhe = 4;
          break;
        }
        case CAMPO_USHORT:
        case CAMPO_DATA:
        case CAMPO_LONG:
        case CAMPO_MOEDA:
        case CAMPO_MOEDA_4: {
          BufferCampo buffer(sizeof(CY), campo.wTamanho);
          // Copies by the type that was stored, not by the registered kind. A WORD of 300 in a
          // column of width 4 gives the bytes 2C 01 00 00 on a little-endian machine. A text left
          // from before a change of kind copies nothing and goes out as zeros.
          std::visit(
              [&buffer](const auto& numero) {
                using Tipo = std::decay_t<decltype(numero)>;
                if constexpr (std::is_same_v<Tipo, WORD> || std::is_same_v<Tipo, LONG> || std::is_same_v<Tipo, CY>)
                  buffer.Copia(&numero, sizeof numero);
              },
              valor->second);
          AdicionaNaLinha(buffer.Dados(), campo.wTamanho, subordinada);
          break;
        }
        // SetCampo stores nothing for an unlisted kind, so this is reached only when the kind
        // changed after the value was set.
        default:
          break;
      }

      // Sent after the value, so details follow the same order as the bytes. Subordinate details
      // always pass TRUE, while main ones pass m_bDetalheCampos.
      if (comDetalhes) {
        if (subordinada)
          m_pMontaRelatorio->AdicionaDetalheSubordinada(campo.wCampo, campo.wTipo, tamanhoDetalhe, 0, TRUE);
        else
          m_pMontaRelatorio->AdicionaDetalhe(campo.wCampo, campo.wTipo, tamanhoDetalhe, 0, m_bDetalheCampos);
      }
    }
  }
  return true;
}

void CRelatorioBase::TerminaLinha()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::TerminaLinha");
  if (!m_pMontaRelatorio)
    return;
  // Dropped when the line ends, so a column not set on the next line cannot repeat this one's
  // value.
  m_mapValoresLinha.clear();
  m_pMontaRelatorio->FinalizaLinha();
}

void CRelatorioBase::TerminaLinhaSubordinada()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::TerminaLinhaSubordinada");
  if (!m_pMontaRelatorio)
    return;
  m_mapValoresLinha.clear();
  m_pMontaRelatorio->FinalizaLinhaSubordinada();
}
