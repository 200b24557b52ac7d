// Direct appends: one value of the current field on the current line.
#include "reportserver/core/CRelatorioBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/CTimer.h"

namespace {

// A text in a zeroed buffer of `largura` bytes, as the builder reads it.
std::vector<char> TextoNaLargura(const CString& texto, WORD largura)
{
  std::vector<char> buffer(largura, '\0');
  std::memcpy(buffer.data(), static_cast<const char*>(texto),
              std::min<std::size_t>(static_cast<std::size_t>(texto.GetLength()), largura));
  return buffer;
}

}  // namespace

void CRelatorioBase::AdicionaDireto(const void* valor, WORD tamanho, WORD tipo, bool subordinada,
                                    const char* textoDetalhe)
{
  if (!m_pMontaRelatorio)
    return;
  if (subordinada) {
    m_pMontaRelatorio->AdicionaSubordinada(valor, tamanho);
    if (m_bPrimeiraLinhaSubordinada == 1)
      m_pMontaRelatorio->AdicionaDetalheSubordinada(m_wCampoAtual, tipo, tamanho, 0, TRUE);
  } else {
    m_pMontaRelatorio->Adiciona(valor, tamanho);
    if (m_bPrimeiraLinha == 1)
      m_pMontaRelatorio->AdicionaDetalhe(m_wCampoAtual, tipo, tamanho, 0, textoDetalhe, TRUE);
  }
}

void CRelatorioBase::AdicionaValor(CY valor, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaValor");
  AdicionaDireto(&valor, sizeof valor, CAMPO_MOEDA, subordinada, "");
}

void CRelatorioBase::AdicionaString(const CString& texto, WORD largura, bool subordinada,
                                    const CString& textoDetalhe)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaString");
  const std::vector<char> buffer = TextoNaLargura(texto, largura);
  AdicionaDireto(buffer.data(), largura, CAMPO_TEXTO, subordinada, textoDetalhe);
}

void CRelatorioBase::AdicionaDataString(const CString& texto, WORD largura, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::AdicionaDataString");
  const std::vector<char> buffer = TextoNaLargura(texto, largura);
  AdicionaDireto(buffer.data(), largura, CAMPO_DATA_TEXTO, subordinada, "");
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
