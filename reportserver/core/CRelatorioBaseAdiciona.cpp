// Direct appends: one value of the current field on the current line.
#include "reportserver/core/CRelatorioBase.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/CTimer.h"

// Hands single values straight to the report builder, on the main or the subordinate line, without
// passing through the stored values of a line. The typed methods choose a kind and a byte size and
// end in AdicionaDireto, which sends the bytes and, while the first-line flag for that sort of
// line equals 1, also describes the column m_wCampoAtual. Texts first go through
// AdicionaTextoNaLargura, which pads them in the shared buffer m_textoNaLargura. m_wCampoAtual is
// only read here, so it has to be set before each append. Without a builder nothing is sent.
void CRelatorioBase::AdicionaDireto(const void* valor, WORD tamanho, WORD tipo, bool subordinada,
                                    const char* textoDetalhe)
{
  if (!m_pMontaRelatorio)
    return;
  if (subordinada) {
    m_pMontaRelatorio->AdicionaSubordinada(valor, tamanho);
    // The subordinate detail takes no text, so textoDetalhe is dropped on this path.
    if (m_bPrimeiraLinhaSubordinada == 1)
      m_pMontaRelatorio->AdicionaDetalheSubordinada(m_wCampoAtual, tipo, tamanho, 0, TRUE);
  } else {
    m_pMontaRelatorio->Adiciona(valor, tamanho);
    if (m_bPrimeiraLinha == 1)
      m_pMontaRelatorio->AdicionaDetalhe(m_wCampoAtual, tipo, tamanho, 0, textoDetalhe, TRUE);
  }
}

void CRelatorioBase::AdicionaTextoNaLargura(std::string_view texto, WORD largura, WORD tipo, bool subordinada,
                                            const char* textoDetalhe)
{
  // Width 0 sends no bytes, yet the column detail still goes out on a first line.
  if (largura == 0) {
    AdicionaDireto(nullptr, 0, tipo, subordinada, textoDetalhe);
    return;
  }
  // The buffer only grows and is all zeros between calls; those zeros are the padding.
  if (m_textoNaLargura.size() < largura)
    m_textoNaLargura.resize(largura, '\0');
  // With width 5, "ABC" is sent as three letters and two zeros, while "ABCDEF" is cut to "ABCDE"
  // with no ending zero.
  const std::size_t copiados = std::min<std::size_t>(texto.size(), largura);
  std::memcpy(m_textoNaLargura.data(), texto.data(), copiados);
  // Zeros again whatever the builder does.
  struct Limpa {
    std::vector<char>& buffer;
    std::size_t bytes;
    // Clearing the copied bytes is enough, because the ones after them were never written.
    ~Limpa() { std::memset(buffer.data(), 0, bytes); }
  } limpa{m_textoNaLargura, copiados};
  AdicionaDireto(m_textoNaLargura.data(), largura, tipo, subordinada, textoDetalhe);
}

void CRelatorioBase::AdicionaValor(CY valor, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaValor");
  AdicionaDireto(&valor, sizeof valor, CAMPO_MOEDA, subordinada, "");
}

void CRelatorioBase::AdicionaString(const CString& texto, WORD largura, bool subordinada,
                                    const CString& textoDetalhe)
{
  AdicionaTrecho(texto.Texto(), largura, subordinada, textoDetalhe);
}

void CRelatorioBase::AdicionaTrecho(std::string_view texto, WORD largura, bool subordinada, const char* textoDetalhe)
{
  // AdicionaString has no timer of its own and is measured here, so each call counts once under
  // that label.
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaString");
  AdicionaTextoNaLargura(texto, largura, CAMPO_TEXTO, subordinada, textoDetalhe);
}

void CRelatorioBase::AdicionaDataString(const CString& texto, WORD largura, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaDataString");
  AdicionaTextoNaLargura(texto.Texto(), largura, CAMPO_DATA_TEXTO, subordinada, "");
}

void CRelatorioBase::AdicionaData(WORD data, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaData");
  AdicionaDireto(&data, sizeof data, CAMPO_DATA, subordinada, "");
}

void CRelatorioBase::AdicionaUSHORT(WORD valor, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaUSHORT");
  AdicionaDireto(&valor, sizeof valor, CAMPO_USHORT, subordinada, "");
}

void CRelatorioBase::AdicionaLONG(LONG valor, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaLONG");
  AdicionaDireto(&valor, sizeof valor, CAMPO_LONG, subordinada, "");
}
