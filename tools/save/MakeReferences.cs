// Writes one save file per value with the runtime's own binary formatter, so
// the game's writer can be checked byte for byte against it.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

public enum SceneId { MainScreen = 0, Floor1 = 1, Floor12 = 12, Floor243 = 243, Floor244 = 244 }

public static class MakeReferences {
    static void Write(string dir, string name, object value, FormatterTypeStyle style) {
        var formatter = new BinaryFormatter();
        formatter.TypeFormat = style;
        using (var file = File.Create(Path.Combine(dir, name))) formatter.Serialize(file, value);
    }

    public static int Main(string[] args) {
        string dir = args.Length > 0 ? args[0] : ".";
        string liberal = Path.Combine(dir, "forms");
        Directory.CreateDirectory(liberal);
        var full = FormatterTypeStyle.TypesAlways;
        Write(dir, "int-9.dat", 9, full);
        Write(dir, "int-0.dat", 0, full);
        Write(dir, "int-minus1.dat", -1, full);
        Write(dir, "int-100000.dat", 100000, full);
        Write(dir, "int-min.dat", int.MinValue, full);
        Write(dir, "float-12.5.dat", 12.5f, full);
        Write(dir, "float-0.dat", 0f, full);
        Write(dir, "float-minus0.1.dat", -0.1f, full);
        Write(dir, "bool-true.dat", true, full);
        Write(dir, "bool-false.dat", false, full);
        Write(dir, "scene-Floor12.dat", SceneId.Floor12, full);
        Write(dir, "scene-Floor1.dat", SceneId.Floor1, full);
        Write(dir, "scene-Floor243.dat", SceneId.Floor243, full);
        Write(dir, "scene-MainScreen.dat", SceneId.MainScreen, full);
        Write(dir, "scene-Floor244.dat", SceneId.Floor244, full);
        // The member-without-types form another writer may choose.
        var lean = FormatterTypeStyle.TypesWhenNeeded;
        Write(liberal, "int-9.dat", 9, lean);
        Write(liberal, "float-12.5.dat", 12.5f, lean);
        Write(liberal, "bool-true.dat", true, lean);
        Write(liberal, "scene-Floor12.dat", SceneId.Floor12, lean);
        return 0;
    }
}
