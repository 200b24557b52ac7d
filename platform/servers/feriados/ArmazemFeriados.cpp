#include "servers/feriados/ArmazemFeriados.h"

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

std::vector<REG_CALENDARIO> ArmazemFeriados::LeCalendarios() const
{
  Consulta consulta(db_, "SELECT imagem FROM calendario WHERE empresa = ? ORDER BY codigo", empresa_);
  return LeRegistros<REG_CALENDARIO>(consulta);
}

bool ArmazemFeriados::ExisteCalendario(LONG codigo) const
{
  return Consulta(db_, "SELECT 1 FROM calendario WHERE empresa = ? AND codigo = ?", empresa_, codigo).Proxima();
}

std::vector<REG_DIA_FERIADO> ArmazemFeriados::LeDias(LONG calendario) const
{
  Consulta consulta(db_,
                    "SELECT imagem FROM feriado WHERE empresa = ? AND calendario = ? ORDER BY identificador",
                    empresa_, calendario);
  return LeRegistros<REG_DIA_FERIADO>(consulta);
}

bool ArmazemFeriados::GravaCalendario(const REG_CALENDARIO& calendario) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO calendario (empresa, codigo, imagem) VALUES (?, ?, ?)", empresa_,
                  calendario.codigo, ImagemDe(calendario).imagem)
      .Executa();
}

std::optional<LONG> ArmazemFeriados::GravaDia(LONG calendario, REG_DIA_FERIADO dia) const
{
  if (dia.identificador != 0) {
    Consulta regrava(db_, "UPDATE feriado SET imagem = ? WHERE empresa = ? AND identificador = ? AND calendario = ?",
                     ImagemDe(dia).imagem, empresa_, dia.identificador, calendario);
    if (!regrava.Executa() || sqlite3_changes(db_.Handle()) != 1)
      return std::nullopt;
    return dia.identificador;
  }
  Consulta proximo(db_, "SELECT COALESCE(MAX(identificador), 0) + 1 FROM feriado WHERE empresa = ?", empresa_);
  if (!proximo.Proxima())
    return std::nullopt;
  dia.identificador = static_cast<LONG>(proximo.Inteiro(0));
  if (!Consulta(db_, "INSERT INTO feriado (empresa, identificador, calendario, imagem) VALUES (?, ?, ?, ?)", empresa_,
                dia.identificador, calendario, ImagemDe(dia).imagem)
           .Executa())
    return std::nullopt;
  return dia.identificador;
}
