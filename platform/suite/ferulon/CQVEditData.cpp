#include "ferulon/CQVEditData.h"

#include <cstdio>

#include "servers/interfaces/CalendarioCompacto.h"
#include "win32/Clock.h"

namespace {

constexpr int PRIMEIRO_ANO_SECULO_XX = 27;  // two-digit years from here are 19xx

}  // namespace

void CQVEditData::SetHoje()
{
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  SetData(DataCompacta(agora.wDay, agora.wMonth, agora.wYear));
}

void CQVEditData::SetData(WORD data)
{
  WORD dia = 0, mes = 0, ano = 0;
  DesmontaDataCompacta(data, &dia, &mes, &ano);
  if (ano == 0) {
    SetWindowText("");
    return;
  }
  char texto[16];
  std::snprintf(texto, sizeof texto, "%02u/%02u/%02u", dia, mes, ano % 100u);
  SetWindowText(texto);
}

WORD CQVEditData::GetDataComoNumero() const
{
  char texto[32] = {};
  GetWindowText(texto, sizeof texto);
  unsigned dia = 0, mes = 0, ano = 0;
  char resto = 0;
  if (std::sscanf(texto, "%2u/%2u/%4u%c", &dia, &mes, &ano, &resto) != 3) return 0;
  if (ano < 100) ano += ano >= PRIMEIRO_ANO_SECULO_XX ? 1900 : 2000;
  return DataCompacta(static_cast<WORD>(dia), static_cast<WORD>(mes), static_cast<WORD>(ano));
}
