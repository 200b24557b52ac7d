// The installments of a title's origin: each invoice, by its number, with
// its other withholdings, its invoice record and its charges.
#include "data/CValoresFin.h"

WORD CValoresFin::GetNumeroParcelas() const { return m_nNotas; }

const CValoresFin::REG_VALORES_NOTA* CValoresFin::Parcela(WORD parcela) const
{
  return parcela >= 1 && parcela <= m_nNotas ? Nota(parcela) : nullptr;
}

WORD CValoresFin::GetCodigoParcela(WORD parcela) const
{
  const REG_VALORES_NOTA* registro = Parcela(parcela);
  return registro ? registro->nNota : WORD{0};
}

bool CValoresFin::LeParcela(WORD parcela, REG_DEMAIS_RETENCOES& regParcela) const
{
  regParcela = REG_DEMAIS_RETENCOES{};
  const REG_VALORES_NOTA* registro = Parcela(parcela);
  if (registro == nullptr)
    return false;
  // The amounts and flags, then the code in the record's last 16 bits.
  regParcela = registro->regDemais;
  regParcela.wReservado = registro->nNota;
  return true;
}

bool CValoresFin::MostraEncargos(WORD parcela, REG_ZR_NOTA_FISCAL& regNota) const
{
  regNota = REG_ZR_NOTA_FISCAL{};
  const REG_VALORES_NOTA* registro = Parcela(parcela);
  if (registro)
    regNota = registro->regNota;
  return registro != nullptr;
}

bool CValoresFin::GetDadosParcela(WORD parcela, WORD& quantidade, std::unique_ptr<REG_ZR_DESCONTO[]>& descontos) const
{
  if (Parcela(parcela) == nullptr) {
    quantidade = 0;
    descontos.reset();
    return false;
  }
  return GetDescontos(parcela, quantidade, descontos);
}

CY CValoresFin::GetSomaEncargosParcela(WORD parcela) const
{
  CY soma{};
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos;
  if (GetCodigoParcela(parcela) != 0 && GetDadosParcela(parcela, quantidade, descontos))
    for (WORD i = 0; i < quantidade; ++i)
      soma.int64 += CY(descontos[i].cyValor).int64;
  return soma;
}
