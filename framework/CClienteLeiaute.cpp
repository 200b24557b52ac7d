/*
 * Turns each operation into one numbered command with its arguments in a fixed order, then reads
 * as many replies as that command has. Replies carry no command number, so a read added or left
 * out here would pair later commands with the wrong replies. Where a reply is read, the result of
 * the write is dropped and a failed child shows up as 0.
 */
#include "framework/CClienteLeiaute.h"

namespace {

// Keeps the low half of a reply: 65537 (0x10001) gives 1, and -1 gives 65535.
WORD Baixos16(int valor) { return static_cast<WORD>(valor & 0xFFFF); }

}  // namespace

BOOL CClienteLeiaute::Comando1(int valor) { return Comando(1, valor); }

int CClienteLeiaute::AbreLeiaute(const char* nome)
{
  Comando(2, nome);
  return LeResposta();
}

int CClienteLeiaute::SetCampo(WORD campo, const char* valor)
{
  Comando(3, campo, valor);
  return LeResposta();
}

int CClienteLeiaute::Imprime()
{
  Comando(4);
  return LeResposta();
}

int CClienteLeiaute::Comando5()
{
  Comando(5);
  return 1;
}

BOOL CClienteLeiaute::Inicializa(const char* empresa, WORD usuario, int sessao, const char* codigoModulo,
                                 const char* tipoDocumento)
{
  // The module code travels as text here, while CClienteModelo sends its row number.
  return Comando(6, empresa, usuario, sessao, codigoModulo, tipoDocumento);
}

BOOL CClienteLeiaute::Comando7(const char* texto, WORD valor16, int valor) { return Comando(7, texto, valor16, valor); }

BOOL CClienteLeiaute::Comando8(const char* texto) { return Comando(8, texto); }

int CClienteLeiaute::GetQuantidadeCampo(WORD campo)
{
  Comando(9, campo);
  return LeResposta();
}

// The child ends too, so a later command starts a new program that has received none of the
// earlier settings.
void CClienteLeiaute::FechaLeiaute() { ComandoDeFechamento(10); }

BOOL CClienteLeiaute::Comando11(int valor) { return Comando(11, valor); }

BOOL CClienteLeiaute::NovaPagina() { return Comando(12); }

BOOL CClienteLeiaute::Visualiza(int valor) { return Comando(13, valor); }

int CClienteLeiaute::Comando14(WORD valor16, const char* texto, WORD& saida16)
{
  Comando(14, valor16, texto);
  const int resposta = LeResposta();
  // Assigned even on failure, when the reply of 0 gives 0 here as well.
  saida16 = Baixos16(resposta);
  return resposta;
}

BOOL CClienteLeiaute::Comando15(WORD valor16, const char* texto) { return Comando(15, valor16, texto); }

int CClienteLeiaute::Comando16(WORD valor16, const char* texto, int valor)
{
  Comando(16, valor16, texto, valor);
  return LeResposta();
}

BOOL CClienteLeiaute::SetImpressao(int imprime) { return Comando(17, imprime); }

BOOL CClienteLeiaute::Comando18(WORD valor16, int valor) { return Comando(18, valor16, valor); }

BOOL CClienteLeiaute::Comando19(const char* texto) { return Comando(19, texto); }

BOOL CClienteLeiaute::Comando20(const char* texto1, const char* texto2, const char* texto3)
{
  return Comando(20, texto1, texto2, texto3);
}

BOOL CClienteLeiaute::Comando21(const char* texto, int valor) { return Comando(21, texto, valor); }

int CClienteLeiaute::Comando22(WORD& saida16)
{
  Comando(22);
  saida16 = Baixos16(LeResposta());
  return LeResposta();
}

BOOL CClienteLeiaute::SetModo(int modo) { return Comando(23, modo); }

int CClienteLeiaute::Comando24(WORD valor16, LONG& saida32, WORD& saida16)
{
  Comando(24, valor16);
  // Separate statements fix the order of the three reads, which is what tells the replies apart.
  saida32 = LeResposta();
  saida16 = Baixos16(LeResposta());
  return LeResposta();
}

BOOL CClienteLeiaute::Comando25(int valor, const char* texto) { return Comando(25, valor, texto); }

BOOL CClienteLeiaute::Comando26(WORD valor16, int valor, DWORD semSinal) { return Comando(26, valor16, valor, semSinal); }

BOOL CClienteLeiaute::Comando27(const char* texto) { return Comando(27, texto); }

int CClienteLeiaute::Comando28()
{
  Comando(28);
  return LeResposta();
}

int CClienteLeiaute::Comando29(const char* texto)
{
  Comando(29, texto);
  return LeResposta();
}
